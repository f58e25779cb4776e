/*
 * Checks the typed preference entries against a World's store: defaults, writes, deletion,
 * callbacks, persistence and the shared entries of PreferenceGateway. Fixture tests each get a
 * fresh World and read its store directly to see what an entry really wrote. The tests outside the
 * fixture make their own worlds, because each needs two of them. An entry finds the store through
 * the current World at every access, so a World must be alive whenever an entry is read or
 * written, though not when it is made.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "framework/core/orlimo_exception.h"
#include "framework/core/static_state.h"
#include "framework/prefs/preference_entry_bool.h"
#include "framework/prefs/preference_entry_float.h"
#include "framework/prefs/preference_entry_int.h"
#include "framework/prefs/preference_entry_string.h"
#include "framework/prefs/preference_gateway.h"
#include "framework/prefs/preference_keys.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class PreferenceEntryTest : public ::testing::Test {
 protected:
  // Creating the world makes it current, which is how entries in the tests reach its store. It
  // must be declared before `store`, whose initializer uses it.
  Engine::World world;
  Engine::PreferenceStore& store = world.preferences();
};

// One case per entry class: a default, a value to write and how to read the raw store back.
struct TypedCase {
  const char* what;
  // Reads the entry's value as text (so one table holds every value type).
  std::function<std::string(const std::string& key)> readDefault;
  // Writes through one entry object and reads through another, so the value has to come from the
  // store and not from the object that wrote it.
  std::function<std::string(const std::string& key)> writeThenRead;
  // Reads the key with the store's own typed getter, bypassing the entry classes.
  std::function<bool(Engine::PreferenceStore&, const std::string& key)> storedAsExpected;
  std::string expectedDefault;
  std::string expectedWritten;
};

// Quotes a present text, so an empty one prints as a pair of quotes and stays distinct from null.
std::string Text(const std::optional<std::string>& s) { return s ? "\"" + *s + "\"" : "null"; }

TEST_F(PreferenceEntryTest, EveryTypeReadsItsDefaultUntilWrittenAndAgainAfterDelete) {
  const TypedCase cases[] = {
      {"bool", [](const std::string& k) { return std::to_string(PreferenceEntryBool(k, true).Value()); },
       [](const std::string& k) {
         // The written value is the opposite of the default, so a write that did nothing would
         // read back as 1 and fail. The raw check uses -7 as its fallback to keep an absent key
         // apart from a stored 0.
         PreferenceEntryBool(k, true).SetValue(false);
         return std::to_string(PreferenceEntryBool(k, true).Value());
       },
       [](Engine::PreferenceStore& s, const std::string& k) { return s.GetInt(k, -7) == 0; }, "1", "0"},
      {"int", [](const std::string& k) { return std::to_string(PreferenceEntryInt(k, -1).Value()); },
       [](const std::string& k) {
         PreferenceEntryInt(k, -1).SetValue(42);
         return std::to_string(PreferenceEntryInt(k, -1).Value());
       },
       [](Engine::PreferenceStore& s, const std::string& k) { return s.GetInt(k, 0) == 42; }, "-1", "42"},
      {"float", [](const std::string& k) { return std::to_string(PreferenceEntryFloat(k, 2.5f).Value()); },
       [](const std::string& k) {
         // Both 2.5 and -0.75 are exact in binary, so the raw comparison with == involves no
         // rounding.
         PreferenceEntryFloat(k, 2.5f).SetValue(-0.75f);
         return std::to_string(PreferenceEntryFloat(k, 2.5f).Value());
       },
       [](Engine::PreferenceStore& s, const std::string& k) { return s.GetFloat(k, 0) == -0.75f; },
       std::to_string(2.5f), std::to_string(-0.75f)},
      {"string", [](const std::string& k) { return Text(PreferenceEntryString(k, "dflt").Value()); },
       [](const std::string& k) {
         PreferenceEntryString(k, "dflt").SetValue("saved");
         return Text(PreferenceEntryString(k, "dflt").Value());
       },
       [](Engine::PreferenceStore& s, const std::string& k) { return s.GetString(k, "") == "saved"; }, "\"dflt\"",
       "\"saved\""},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own key, so one type's leftovers cannot affect the next.
    const std::string key = std::string("key_") + c.what;
    EXPECT_EQ(c.readDefault(key), c.expectedDefault);
    EXPECT_FALSE(store.HasKey(key)) << "reading must not create the key";

    EXPECT_EQ(c.writeThenRead(key), c.expectedWritten);
    EXPECT_TRUE(store.HasKey(key));
    EXPECT_TRUE(c.storedAsExpected(store, key)) << "the value goes to the store in its own type";

    PreferenceEntryInt any(key);  // HasValue and Delete do not care about the stored type
    EXPECT_TRUE(any.HasValue());
    any.Delete();
    EXPECT_FALSE(any.HasValue());
    // Deleting through the int entry brings back the default of the case's own type, because a
    // default belongs to the entry and not to the store.
    EXPECT_EQ(c.readDefault(key), c.expectedDefault);
    any.Delete();  // deleting an absent key changes nothing
    EXPECT_FALSE(store.HasKey(key));
  }
}

TEST_F(PreferenceEntryTest, OneArgumentConstructorsUseTheTypesDefaults) {
  EXPECT_FALSE(PreferenceEntryBool("b").Value());
  EXPECT_EQ(PreferenceEntryInt("i").Value(), 0);
  EXPECT_EQ(PreferenceEntryFloat("f").Value(), 0.0f);
  EXPECT_EQ(PreferenceEntryString("s").Value(), std::nullopt) << "no text, not the empty text";
  EXPECT_EQ(PreferenceEntryString("s").Key(), "s");
}

TEST_F(PreferenceEntryTest, BoolOccupiesAnIntegerSlotAndAnyNonZeroReadsTrue) {
  PreferenceEntryBool flag("flag");
  flag.SetValue(true);
  EXPECT_EQ(store.GetInt("flag", -1), 1);
  flag.SetValue(false);
  EXPECT_EQ(store.GetInt("flag", -1), 0);
  EXPECT_FALSE(flag.Value());

  store.SetInt("flag", 5);
  EXPECT_TRUE(flag.Value());
  // A negative number reads as true as well, so the test is "not 0" and not "greater than 0".
  store.SetInt("flag", -1);
  EXPECT_TRUE(flag.Value());

  // With the key absent, the default goes through the store as 1 or 0 and comes back through the
  // same non-zero test.
  EXPECT_TRUE(PreferenceEntryBool::GetBool("absent", true));
  EXPECT_FALSE(PreferenceEntryBool::GetBool("absent", false));
  PreferenceEntryBool::SetBool("direct", true);
  EXPECT_EQ(store.GetInt("direct", 0), 1);
}

TEST_F(PreferenceEntryTest, StringEntryTellsTheEmptyTextFromNoText) {
  PreferenceEntryString text("text");
  EXPECT_EQ(text.Value(), std::nullopt);

  text.SetValue("");
  EXPECT_TRUE(text.HasValue());
  EXPECT_EQ(text.Value(), std::optional<std::string>("")) << "a stored empty text is a text";
  // "?" is the fallback GetString uses for its second read. Stored as a real text it is already
  // returned by the first read, so it is not mistaken for a missing one.
  text.SetValue("?");
  EXPECT_EQ(text.Value(), std::optional<std::string>("?"));

  // The store answers a text read on a number with the caller's fallback, so GetString's two reads
  // differ and the result is no text.
  store.SetInt("text", 3);
  EXPECT_EQ(text.Value(), std::nullopt) << "a number under the key is no text";
  EXPECT_EQ(PreferenceEntryString("text", "fallback").Value(), std::optional<std::string>("fallback"));

  // The store holds no "no text": writing it removes the key, so the entry reads its default.
  text.SetValue("kept");
  // The write just before puts a text under the key, so there is something for this one to remove.
  text.SetValue(std::nullopt);
  EXPECT_FALSE(text.HasValue());
  EXPECT_EQ(text.Value(), std::nullopt);
}

TEST_F(PreferenceEntryTest, TwoEntriesOnOneKeySeeEachOthersWritesAtOnce) {
  // The two defaults differ on purpose: while the key is absent, 7 and 9 show which entry's
  // default was used.
  PreferenceEntryInt a("shared", 7);
  PreferenceEntryInt b("shared", 9);
  EXPECT_EQ(a.Value(), 7);
  EXPECT_EQ(b.Value(), 9) << "each reads its own default while the key is absent";
  a.SetValue(3);
  EXPECT_EQ(b.Value(), 3);
  b.SetValue(4);
  EXPECT_EQ(a.Value(), 4);
  store.SetInt("shared", 11);
  EXPECT_EQ(a.Value(), 11) << "there is no cached copy";
}

TEST_F(PreferenceEntryTest, OnValueSetGetsOldAndNewOnEveryWrite) {
  PreferenceEntryInt level("level", -1);
  std::vector<std::pair<int, int>> calls;
  level.OnValueSet.Add([&](const int& oldValue, const int& newValue) { calls.emplace_back(oldValue, newValue); });

  level.SetValue(2);  // absent key: the old value is the default
  level.SetValue(2);  // equal value: still written and still reported
  // Changes the value without going through the entry. The next SetValue reads its old value from
  // the store, so the callback gets (8, 5) and not (2, 5).
  store.SetInt("level", 8);
  level.SetValue(5);
  EXPECT_THAT(calls, ElementsAre(Pair(-1, 2), Pair(2, 2), Pair(8, 5)));
}

TEST_F(PreferenceEntryTest, EqualWriteStillReachesTheStore) {
  // A setter that counts writes shows the write happens even when nothing changes.
  int writes = 0;
  // Uses the base class directly because it accepts any getter and setter, which lets the test
  // count calls to the setter.
  PreferenceEntryBase<int> counted(
      [](std::string_view k, const int& d) { return CurrentPreferenceStore().GetInt(k, d); },
      [&writes](std::string_view k, const int& v) {
        ++writes;
        CurrentPreferenceStore().SetInt(k, v);
      },
      "counted", 0);
  // The key is absent and the default is 0, so even this first write has equal old and new values.
  counted.SetValue(0);
  counted.SetValue(0);
  EXPECT_EQ(writes, 2);
  EXPECT_TRUE(counted.HasValue()) << "writing the default still stores it";
}

TEST_F(PreferenceEntryTest, OnValueSetCallbacksRunInOrderAndMayRemoveThemselvesOrAddOthers) {
  PreferenceEntryFloat volume("volume");
  std::vector<std::string> journal;
  using Token = PreferenceEntryFloat::OnValueSetDelegate::Token;
  // Declared before the callback that captures it by reference, since the token is known only once
  // Add has returned.
  Token second = 0;
  volume.OnValueSet.Add([&](const float&, const float&) { journal.push_back("first"); });
  second = volume.OnValueSet.Add([&](const float&, const float&) {
    journal.push_back("second");
    // A callback can remove itself here because the delegate calls a copy of it, which lives on
    // after the list entry is erased.
    volume.OnValueSet.Remove(second);
    volume.OnValueSet.Add([&](const float&, const float&) { journal.push_back("added"); });
  });
  Token third = volume.OnValueSet.Add([&](const float&, const float&) { journal.push_back("third"); });

  // The three callbacks hold tokens 1, 2 and 3, and the call stops before token 4. The second
  // removes 2 and adds 4, so the walk goes on to 3 and then ends without running the added one.
  volume.SetValue(0.5f);
  EXPECT_THAT(journal, ElementsAre("first", "second", "third")) << "an added callback waits for the next write";
  journal.clear();
  EXPECT_TRUE(volume.OnValueSet.Remove(third));
  EXPECT_FALSE(volume.OnValueSet.Remove(third));
  // Tokens 1 and 4 are left: the second callback removed itself during the first write and the
  // third was removed just above.
  volume.SetValue(0.25f);
  EXPECT_THAT(journal, ElementsAre("first", "added"));
}

TEST_F(PreferenceEntryTest, ACallbackRemovingALaterOneStopsItInTheSameWrite) {
  PreferenceEntryInt n("n");
  std::vector<std::string> journal;
  PreferenceEntryInt::OnValueSetDelegate::Token later = 0;
  // This callback has token 1 and the later one token 2. Once 2 is erased, the search for the next
  // token finds nothing and the call ends.
  n.OnValueSet.Add([&](const int&, const int&) {
    journal.push_back("remover");
    n.OnValueSet.Remove(later);
  });
  later = n.OnValueSet.Add([&](const int&, const int&) { journal.push_back("later"); });
  n.SetValue(1);
  EXPECT_THAT(journal, ElementsAre("remover"));
}

TEST(PreferenceEntryPersistence, ValuesSurviveIntoANewWorldOnTheSameFile) {
  Engine::TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  {
    Engine::World first;
    // The file store must be set before the first entry is used, or the writes would go to the
    // world's initial store and be lost with it.
    first.SetPreferences(Engine::SqlitePreferenceStore::Open(file, first.log()));
    PreferenceEntryBool("done").SetValue(true);
    PreferenceEntryInt("level", -1).SetValue(12);
    // 0.3 has no exact binary form, so the == check after reopening shows that the file gives back
    // the very same float.
    PreferenceEntryFloat("volume").SetValue(0.3f);
    PreferenceEntryString("seed").SetValue("{\"s0\":1}");
    PreferenceEntryString("empty").SetValue("");
    // Written and deleted in the same run, to show that the deletion reaches the file as well as
    // the writes do.
    PreferenceEntryInt("gone").SetValue(1);
    PreferenceEntryInt("gone").Delete();
  }
  Engine::World second;
  second.SetPreferences(Engine::SqlitePreferenceStore::Open(file, second.log()));
  EXPECT_TRUE(PreferenceEntryBool("done").Value());
  EXPECT_EQ(PreferenceEntryInt("level", -1).Value(), 12);
  EXPECT_EQ(PreferenceEntryFloat("volume").Value(), 0.3f);
  EXPECT_EQ(PreferenceEntryString("seed").Value(), std::optional<std::string>("{\"s0\":1}"));
  EXPECT_EQ(PreferenceEntryString("empty").Value(), std::optional<std::string>(""));
  EXPECT_FALSE(PreferenceEntryInt("gone").HasValue());
  // The default of -1 differs from the deleted 1, so a value that had survived would be noticed.
  EXPECT_EQ(PreferenceEntryInt("gone", -1).Value(), -1);
  EXPECT_FALSE(second.log().Contains(Engine::LogSeverity::Error, ""));
}

TEST(PreferenceEntryPersistence, AnEntryFollowsTheCurrentWorldsStore) {
  // Made before any World exists, which works because construction only keeps the key, the default
  // and the two functions.
  PreferenceEntryInt coins("coins");
  // Held by pointer so that the test can end this world midway and go on with none.
  auto outer = std::make_unique<Engine::World>();
  coins.SetValue(10);
  {
    Engine::World inner;  // now current, with a fresh memory store
    EXPECT_FALSE(coins.HasValue());
    coins.SetValue(99);
  }
  EXPECT_EQ(coins.Value(), 10) << "back on the outer world's store";
  outer.reset();
  EXPECT_THROW(coins.Value(), InvalidOperationError);
  // SetValue throws while reading the old value, before it gets to the write.
  EXPECT_THROW(coins.SetValue(1), InvalidOperationError);
}

TEST_F(PreferenceEntryTest, LevelManagementEntriesUseTheFrameworkKeysAndDefaults) {
  using Keys = Constants::PreferenceKeys;
  // The keys are spelled out because stored values are found by them: after a change to a key,
  // values saved under the old one would no longer be read.
  EXPECT_EQ(Keys::LastSuccessfulLevelIndex, "Zephlark.Orlimo.Common__LastSuccessfulLevelIndex");
  EXPECT_EQ(Keys::DidCompleteAtLeastOnce, "Zephlark.Orlimo.Common__DidCompleteAtLeastOnce");
  EXPECT_EQ(Keys::LastSuccessfulVirtualLevelIndex, "Zephlark.Orlimo.Common__LastSuccessfulVirtualLevelIndex");

  using Group = PreferenceGateway::LevelManagement;
  EXPECT_EQ(Group::LastSuccessfulLevelIndex().Key(), Keys::LastSuccessfulLevelIndex);
  EXPECT_EQ(Group::DidCompleteAtLeastOnce().Key(), Keys::DidCompleteAtLeastOnce);
  EXPECT_EQ(Group::LastSuccessfulVirtualLevelIndex().Key(), Keys::LastSuccessfulVirtualLevelIndex);
  EXPECT_EQ(&Group::LastSuccessfulLevelIndex(), &Group::LastSuccessfulLevelIndex()) << "shared, made once";

  EXPECT_EQ(Group::LastSuccessfulLevelIndex().Value(), -1);
  EXPECT_FALSE(Group::DidCompleteAtLeastOnce().Value());
  EXPECT_EQ(Group::LastSuccessfulVirtualLevelIndex().Value(), -1);

  Group::LastSuccessfulVirtualLevelIndex().SetValue(27);
  Group::DidCompleteAtLeastOnce().SetValue(true);
  EXPECT_EQ(store.GetInt(Keys::LastSuccessfulVirtualLevelIndex, 0), 27);
  EXPECT_EQ(store.GetInt(Keys::DidCompleteAtLeastOnce, 0), 1);
  // A separate entry with a default of 0 reads 27, so the group's entry has no storage of its own.
  EXPECT_EQ(PreferenceEntryInt(Keys::LastSuccessfulVirtualLevelIndex).Value(), 27);
}

TEST(PreferenceGatewayAcrossWorlds, TheSharedEntriesReadEachWorldAfresh) {
  using Group = PreferenceGateway::LevelManagement;
  {
    Engine::World first;
    // The shared entry outlives this world, so a value cached inside it would show up in the
    // second one.
    Group::LastSuccessfulLevelIndex().SetValue(4);
    EXPECT_EQ(Group::LastSuccessfulLevelIndex().Value(), 4);
  }
  Engine::World second;  // a fresh memory store: nothing of the first run shows
  EXPECT_EQ(Group::LastSuccessfulLevelIndex().Value(), -1);
  EXPECT_FALSE(Group::LastSuccessfulLevelIndex().HasValue());
}

TEST_F(PreferenceEntryTest, ResettingStaticStateDropsCallbacksOnTheSharedEntries) {
  using Group = PreferenceGateway::LevelManagement;
  int calls = 0;
  // The callback refers to a local variable while the entry outlives the test, so it must not stay
  // subscribed; the reset below removes it.
  Group::LastSuccessfulLevelIndex().OnValueSet.Add([&calls](const int&, const int&) { ++calls; });
  Group::LastSuccessfulLevelIndex().SetValue(1);
  EXPECT_EQ(calls, 1);
  ResetStaticState();
  // The write goes through but `calls` stays at 1, which shows that the reset dropped the callback
  // and left the entry usable.
  Group::LastSuccessfulLevelIndex().SetValue(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Group::LastSuccessfulLevelIndex().Value(), 2) << "the value is the store's, not static state";
}

}  // namespace
}  // namespace Zephlark::Orlimo
