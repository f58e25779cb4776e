// One table of store behaviours, run against every backend with the same expectations. The SQLite
// backend checks each case again after closing and reopening its file.

#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/prefs/sqlite_preference_store.h"

namespace Engine {
namespace {

using namespace std::string_literals;

// Both backend structs offer the same three calls, which is all the typed test relies on. Reopen
// answers false here because the values die with the object, so the second round of checks is
// skipped.
struct MemoryBackend {
  MemoryPreferenceStore store;
  PreferenceStore& Store() { return store; }
  bool Reopen() { return false; }
  size_t Errors() const { return 0; }
};

struct SqliteBackend {
  // Member order matters: the store is built from the folder and the log, and being destroyed
  // first it can close its file and still log before the folder is removed.
  TempFolder folder;
  Log log;
  std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(folder.Path() / "prefs.sqlite", log);
  PreferenceStore& Store() { return *store; }
  bool Reopen() {
    // The old store must close before the new one opens. It holds the file's lock for its whole
    // life, so a second connection would find the file busy and Open would fall back to memory.
    store.reset();
    store = SqlitePreferenceStore::Open(folder.Path() / "prefs.sqlite", log);
    return true;
  }
  size_t Errors() const { return log.Count(LogSeverity::Error); }
};

// `act` runs once, but `check` may run again after a reopen, so a check must only read.
struct Case {
  const char* name;
  std::function<void(PreferenceStore&)> act;
  std::function<void(PreferenceStore&)> check;
};

// Comparing bits tells -0.0f from 0.0f, which == would call equal.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// NaN is left out because SQLite keeps it as NULL, which loses its exact bits; the case tests it
// with isnan instead.
const std::vector<float>& Floats() {
  static const std::vector<float> values = {
      0.1f, -0.0f, 1.5f, -1234.5678f, std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  return values;
}

// Texts with what breaks naive storage: nothing, non-ASCII, a NUL inside, SQL, a large value.
const std::vector<std::string>& Texts() {
  // The s suffix keeps "a\0b" three bytes long; a plain literal would end at the NUL.
  static const std::vector<std::string> values = {
      "", "hello", "ünïcødé ✓ 🎲", "a\0b"s, "'); DROP TABLE prefs; --", std::string(100000, 'x'),
      R"({"s0":1,"s1":2,"s2":3,"s3":4})"};
  return values;
}

// Keys that must stay distinct and literal: quotes, SQL text, LIKE wildcards, parameter markers,
// case and trailing-space variants, a NUL inside, the empty key.
const std::vector<std::string>& Keys() {
  // No key may appear twice: the test of literal keys stores a value made from each position, and
  // a repeat would overwrite the earlier one.
  static const std::vector<std::string> values = {
      "", " ", "a b", "it's", "\"quoted\"", "'; DROP TABLE prefs; --",
      "x'); DELETE FROM prefs WHERE ('1'='1", "%", "_", "a%", "ab", "a.b", "a_b", "Slot1", "slot1",
      "a", "a ", "key\0nul"s, "key", "?1", ":key", "$key", "@key",
      "Zephlark.Orlimo.Common__LastSuccessfulLevelIndex", "param_Ball Speed (m/s)"};
  return values;
}

// Every case starts on a new backend, so cases can reuse short keys such as "a" without seeing
// each other's values.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"absent keys read the default and are not created", [](PreferenceStore&) {},
       [](PreferenceStore& s) {
         EXPECT_EQ(s.GetInt("missing", -1), -1);
         EXPECT_EQ(s.GetInt("missing"), 0);
         EXPECT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
         EXPECT_EQ(s.GetFloat("missing"), 0.0f);
         EXPECT_EQ(s.GetString("missing", "fallback"), "fallback");
         EXPECT_EQ(s.GetString("missing"), "");
         // Comes after the reads on purpose: it shows that asking with a default did not create
         // the key.
         EXPECT_FALSE(s.HasKey("missing"));
       }},
      {"ints keep their value",
       [](PreferenceStore& s) {
         s.SetInt("min", std::numeric_limits<int>::min());
         s.SetInt("max", std::numeric_limits<int>::max());
         s.SetInt("zero", 0);
         s.SetInt("minus one", -1);
       },
       [](PreferenceStore& s) {
         // The default 7 is none of the stored values, so a lost key cannot pass for a kept one.
         EXPECT_EQ(s.GetInt("min", 7), std::numeric_limits<int>::min());
         EXPECT_EQ(s.GetInt("max", 7), std::numeric_limits<int>::max());
         EXPECT_EQ(s.GetInt("zero", 7), 0);
         EXPECT_TRUE(s.HasKey("zero"));
         EXPECT_EQ(s.GetInt("minus one", 7), -1);
       }},
      {"floats keep their exact bits, NaN included",
       [](PreferenceStore& s) {
         // Keys are f0, f1 and so on by position; the check rebuilds the same names to pair each
         // key with its float.
         for (size_t i = 0; i < Floats().size(); ++i) s.SetFloat("f" + std::to_string(i), Floats()[i]);
         s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
       },
       [](PreferenceStore& s) {
         for (size_t i = 0; i < Floats().size(); ++i) {
           EXPECT_EQ(Bits(s.GetFloat("f" + std::to_string(i), 99.0f)), Bits(Floats()[i])) << Floats()[i];
         }
         EXPECT_TRUE(std::isnan(s.GetFloat("nan", 99.0f)));
       }},
      {"texts keep every byte",
       [](PreferenceStore& s) {
         for (size_t i = 0; i < Texts().size(); ++i) s.SetString("t" + std::to_string(i), Texts()[i]);
       },
       [](PreferenceStore& s) {
         for (size_t i = 0; i < Texts().size(); ++i) {
           EXPECT_EQ(s.GetString("t" + std::to_string(i), "default"), Texts()[i]) << "text " << i;
         }
         EXPECT_TRUE(s.HasKey("t0"));  // the empty text is a value, not an absence
       }},
      {"a read with another type returns the default and the key stays",
       [](PreferenceStore& s) {
         s.SetInt("int", 5);
         s.SetFloat("float", 2.0f);
         s.SetString("text", "5");
       },
       [](PreferenceStore& s) {
         // No conversion takes place: the stored 5 read as a float gives the default 1.5, not 5.0,
         // and below the text "5" is not parsed into an int.
         EXPECT_EQ(s.GetFloat("int", 1.5f), 1.5f);
         EXPECT_EQ(s.GetString("int", "d"), "d");
         EXPECT_EQ(s.GetInt("float", 3), 3);
         EXPECT_EQ(s.GetString("float", "d"), "d");
         EXPECT_EQ(s.GetInt("text", -1), -1);
         EXPECT_EQ(s.GetFloat("text", -1.0f), -1.0f);
         for (const char* key : {"int", "float", "text"}) EXPECT_TRUE(s.HasKey(key)) << key;
         EXPECT_EQ(s.GetInt("int"), 5);
         EXPECT_EQ(s.GetFloat("float"), 2.0f);
         EXPECT_EQ(s.GetString("text"), "5");
       }},
      {"writing another type replaces the value and its type",
       [](PreferenceStore& s) {
         // k goes from int to text, j from text to float, and i keeps its type with a new value.
         // Reading k as an int must then give the default, not the old 1.
         s.SetInt("k", 1);
         s.SetString("k", "one");
         s.SetString("j", "one");
         s.SetFloat("j", 2.5f);
         s.SetInt("i", 1);
         s.SetInt("i", 2);
       },
       [](PreferenceStore& s) {
         EXPECT_EQ(s.GetInt("k", -1), -1);
         EXPECT_EQ(s.GetString("k"), "one");
         EXPECT_EQ(s.GetString("j", "d"), "d");
         EXPECT_EQ(s.GetFloat("j"), 2.5f);
         EXPECT_EQ(s.GetInt("i"), 2);
       }},
      {"DeleteKey removes that key only; deleting an absent key does nothing",
       [](PreferenceStore& s) {
         s.SetInt("a", 1);
         s.SetString("b", "two");
         s.DeleteKey("a");
         s.DeleteKey("never written");
       },
       [](PreferenceStore& s) {
         EXPECT_FALSE(s.HasKey("a"));
         EXPECT_EQ(s.GetInt("a", -1), -1);
         EXPECT_FALSE(s.HasKey("never written"));
         EXPECT_EQ(s.GetString("b"), "two");
       }},
      {"DeleteAll empties the store, which stays usable",
       [](PreferenceStore& s) {
         s.SetInt("a", 1);
         s.SetFloat("b", 2.0f);
         s.SetString("c", "3");
         s.DeleteAll();
         // Written after the clearing, so it must survive while a, b and c are gone.
         s.SetInt("after", 4);
       },
       [](PreferenceStore& s) {
         for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(s.HasKey(key)) << key;
         EXPECT_EQ(s.GetInt("after"), 4);
       }},
      {"keys are stored literally and stay distinct",
       [](PreferenceStore& s) {
         // Values start at 100, clear of the default -1. "key\0nul" gets 117 and "key" 118; a
         // store that cut keys at the NUL would merge them and return 118 for both.
         for (size_t i = 0; i < Keys().size(); ++i) s.SetInt(Keys()[i], static_cast<int>(i) + 100);
       },
       [](PreferenceStore& s) {
         for (size_t i = 0; i < Keys().size(); ++i) {
           EXPECT_EQ(s.GetInt(Keys()[i], -1), static_cast<int>(i) + 100) << "key [" << Keys()[i] << "]";
         }
         // Shares its first three bytes with two stored keys, so a lookup that stopped at the NUL
         // would wrongly find it.
         EXPECT_FALSE(s.HasKey("key\0other"s));
         EXPECT_FALSE(s.HasKey("SLOT1"));
       }},
      {"deleting a key with wildcard or SQL characters removes only that key",
       [](PreferenceStore& s) {
         for (const std::string& key : Keys()) s.SetInt(key, 1);
         // Taken as LIKE patterns, "%" would match every key and "_" every one-character key; the
         // check looks for survivors such as "a" that either would have removed.
         s.DeleteKey("%");
         s.DeleteKey("_");
         s.DeleteKey("x'); DELETE FROM prefs WHERE ('1'='1");
       },
       [](PreferenceStore& s) {
         EXPECT_FALSE(s.HasKey("%"));
         EXPECT_FALSE(s.HasKey("_"));
         EXPECT_FALSE(s.HasKey("x'); DELETE FROM prefs WHERE ('1'='1"));
         for (const char* key : {"a%", "ab", "a_b", "a", "key"}) EXPECT_TRUE(s.HasKey(key)) << key;
       }},
      {"a batch's writes are seen inside it and after it, and batches nest",
       [](PreferenceStore& s) {
         s.SetInt("outside", 1);
         s.BeginBatch();
         s.SetInt("a", 1);
         EXPECT_EQ(s.GetInt("a"), 1);
         {
           // The inner batch takes the depth from 1 to 2 and back at the closing brace, so the
           // outer one is still open at the InBatch check after it.
           PreferenceStore::Batch inner(s);
           s.SetString("b", "two");
           s.DeleteKey("outside");
           EXPECT_FALSE(s.HasKey("outside"));
         }
         EXPECT_TRUE(s.InBatch());
         // Replaces the int written earlier in the same batch, so only the float may remain once
         // it ends.
         s.SetFloat("a", 1.5f);
         s.EndBatch();
         EXPECT_FALSE(s.InBatch());
       },
       [](PreferenceStore& s) {
         EXPECT_FALSE(s.HasKey("outside"));
         EXPECT_EQ(s.GetFloat("a"), 1.5f);
         EXPECT_EQ(s.GetString("b"), "two");
       }},
      {"the entries list every key once, in byte order, with the value of its own type",
       [](PreferenceStore& s) {
         // Written out of order, so the sorted result cannot come from insertion order.
         s.SetString("b", "two");
         s.SetInt("a", 1);
         s.SetFloat("c", 0.1f);
         s.SetInt("a", -7);  // overwritten, listed once
         s.SetString("B", "");
         s.SetInt("gone", 3);
         s.DeleteKey("gone");
       },
       [](PreferenceStore& s) {
         const std::vector<std::pair<std::string, PreferenceValue>> expected = {
             {"B", PreferenceValue(std::string())},
             {"a", PreferenceValue(-7)},
             {"b", PreferenceValue(std::string("two"))},
             {"c", PreferenceValue(0.1f)},
         };
         // Variants compare equal only when they hold the same type, so this checks types as well
         // as keys, values and order.
         EXPECT_EQ(s.Entries(), expected);
       }},
      {"a batch can clear everything and fill the store again",
       [](PreferenceStore& s) {
         for (int i = 0; i < 50; ++i) s.SetInt("old" + std::to_string(i), i);
         // The batch ends with the lambda's scope, so it is committed before the check runs.
         PreferenceStore::Batch batch(s);
         s.DeleteAll();
         for (int i = 0; i < 1000; ++i) s.SetInt("Slot" + std::to_string(i), i);
       },
       [](PreferenceStore& s) {
         EXPECT_FALSE(s.HasKey("old0"));
         // ASSERT leaves the check at the first mismatch instead of reporting up to a thousand.
         for (int i = 0; i < 1000; ++i) ASSERT_EQ(s.GetInt("Slot" + std::to_string(i), -1), i);
       }},
  };
  return cases;
}

template <typename Backend>
class PreferenceStoreTable : public ::testing::Test {};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferenceStoreTable, Backends);

// Runs the whole table once per backend type: act, check, then the same check on the reopened
// store if the backend can reopen.
TYPED_TEST(PreferenceStoreTable, EveryCase) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    TypeParam backend;
    c.act(backend.Store());
    c.check(backend.Store());
    if (backend.Reopen()) {
      SCOPED_TRACE("after reopening");
      // Store() is called afresh because reopening replaced the store object; a reference kept
      // from before would dangle.
      c.check(backend.Store());
    }
    // Catches what the values alone can hide: a SQLite store that fell back to memory could pass
    // the first check, but it logs an error.
    EXPECT_EQ(backend.Errors(), 0u);
  }
}

}  // namespace
}  // namespace Engine
