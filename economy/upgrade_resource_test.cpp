/*
 * Checks the money resource against a real preference store: when it loads, when it saves, and
 * what handlers can see in between. Most cases create resources with Make, change them directly or
 * through the event bus, and compare memory with the store. Watch records both amounts at the
 * moment of each notification, which makes the order of saving and notifying visible. The relaunch
 * case uses two worlds on one file instead.
 */
#include "economy/upgrade_resource.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/economy_test_support.h"
#include "economy/saved_money.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs_test_support.h"
#include "framework/events/event_bus.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo::UpgradeSystem {
namespace {

using ::testing::ElementsAre;
using Game::Testing::QuietEventBus;
using Game::Testing::StaticStateGuard;

class UpgradeResourceTest : public ::testing::Test {
 public:
  StaticStateGuard guard;
  QuietEventBus bus;
  Engine::World world;
  // Refers into the world declared above, so it has to stay below it.
  Engine::PreferenceStore& store = world.preferences();
  std::vector<std::string> journal;

  // The scope keeps the component from waking until its fields are set, so it subscribes and loads
  // under the right name. It ends on return, and the caller gets a resource that is already
  // listening.
  UpgradeResource& Make(const char* name, float value, bool saved) {
    Engine::World::BuildScope scope(world);
    UpgradeResource& r = world.CreateGameObject(name).AddComponent<UpgradeResource>();
    r.resourceName = name;
    r.value = value;
    r.tobeSaved = saved;
    return r;
  }
  // Notes each notification with the amount in memory and the amount in the store at that moment.
  void Watch(UpgradeResource& r) {
    // Reads the field and not GetValue, which could itself load and notify. The handler keeps a
    // reference to the resource and to the fixture.
    r.onResourceChanged.Add([this, &r] {
      journal.push_back("changed " + ToText(r.value) + " stored " +
                        (store.HasKey(r.resourceName) ? ToText(store.GetFloat(r.resourceName)) : "none"));
    });
  }
};

TEST_F(UpgradeResourceTest, AmountAndInfinityFlagSurviveAFreshLaunchOnTheSameStore) {
  Engine::TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  {
    // This world must close before the second one opens the file, as in a real relaunch.
    Engine::World first;
    Game::Testing::UseFileStore(first, file);
    UpgradeResource& gold = Game::BuildSavedMoneyResource(first, 50.0f);
    first.Step();
    EXPECT_EQ(gold.GetValue(), 50.0f) << "nothing stored yet: the authored amount stands";
    gold.Earn(30.5f);
    gold.Spend(20.0f);
    // Leaving out the event does not leave out the save: the flag is expected in the store below.
    gold.SetInfinity(true, false);
  }
  Engine::World second;
  Engine::PreferenceStore& reopened = Game::Testing::UseFileStore(second, file);
  // 50 + 30.5 - 20 = 60.5, read straight from the file before any resource exists in the second
  // world.
  EXPECT_EQ(reopened.GetFloat(Game::SavedMoneyResourceName), 60.5f);
  EXPECT_EQ(reopened.GetInt("gold_savedInf"), 1);
  UpgradeResource& gold = Game::BuildSavedMoneyResource(second, 5.0f);
  EXPECT_EQ(gold.value, 5.0f) << "not loaded before its first frame";
  second.Step();
  EXPECT_EQ(gold.value, 60.5f);
  EXPECT_TRUE(gold.isInfinity);
  EXPECT_TRUE(gold.IsLoaded());
}

TEST_F(UpgradeResourceTest, AnUnsavedResourceNeverTouchesTheStore) {
  // A value planted under the resource's own key, so that an unwanted read or write would show.
  store.SetFloat("gems", 999.0f);
  UpgradeResource& gems = Make("gems", 10.0f, false);
  UpgradeResource& coins = Make("coins", 10.0f, false);
  world.Step();
  EXPECT_EQ(gems.GetValue(), 10.0f) << "a stored amount is not read";
  coins.Earn(5);
  coins.Spend(1);
  coins.SetValue(3, true);
  coins.SetInfinity(true, true);
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_FALSE(store.HasKey("coinsInf"));
  EXPECT_EQ(store.GetFloat("gems"), 999.0f);
}

TEST_F(UpgradeResourceTest, EachChangeNotifiesAndSavesInItsOwnOrder) {
  UpgradeResource& gold = Make("gold", 10.0f, true);
  world.Step();
  Watch(gold);
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> expected;
  };
  // The cases build on each other and must keep this order. Earning makes 10 into 15 and stores
  // it; spending 20 then notifies with -5 while the store still has 15, and the set to 7 still
  // finds that -5 stored. The silent set to 8 is saved too, which is why the last case sees 8 on
  // both sides.
  const Case cases[] = {
      {"earn saves, then notifies", [&] { gold.Earn(5); }, {"changed 15 stored 15"}},
      {"spend notifies, then saves", [&] { gold.Spend(20); }, {"changed -5 stored 15"}},
      {"set with the event", [&] { gold.SetValue(7, true); }, {"changed 7 stored -5"}},
      {"set without the event", [&] { gold.SetValue(8, false); }, {}},
      {"infinity without the event", [&] { gold.SetInfinity(true, false); }, {}},
      {"infinity with the event", [&] { gold.SetInfinity(false, true); }, {"changed 8 stored 8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    c.change();
    EXPECT_EQ(journal, c.expected);
  }
  EXPECT_EQ(store.GetFloat("gold"), 8.0f);
  // The default of -1 tells a flag written as 0 from one never written.
  EXPECT_EQ(store.GetInt("goldInf", -1), 0);
}

TEST_F(UpgradeResourceTest, AffordabilityReadsTheAmountOnlyAndIgnoresInfinity) {
  UpgradeResource& gold = Make("gold", 40.0f, false);
  gold.isInfinity = true;
  EXPECT_TRUE(gold.CanAfford(40.0f)) << "exactly the price is enough";
  EXPECT_FALSE(gold.CanAfford(40.5f));
  // 40 - 100 = -60: callers have to ask CanAfford first, as Spend does not.
  gold.Spend(100.0f);
  EXPECT_EQ(gold.value, -60.0f) << "spending never refuses, infinite or not";
}

TEST_F(UpgradeResourceTest, ASavedAmountIsLoadedOnFirstUseAndOnlyOnce) {
  store.SetFloat("gold", 75.0f);
  UpgradeResource& gold = Make("gold", 10.0f, true);
  // Attached before the first read, so the notification made by loading is recorded as well.
  Watch(gold);
  EXPECT_EQ(gold.GetValue(), 75.0f) << "a display reading it before its first frame loads it";
  EXPECT_THAT(journal, ElementsAre("changed 75 stored 75"));
  world.Step();
  EXPECT_THAT(journal, ElementsAre("changed 75 stored 75")) << "the first frame does not load again";
  // Earn and spend act on memory without loading.
  store.SetFloat("silver", 500.0f);
  UpgradeResource& silver = Make("silver", 1.0f, true);
  // The stored 500 is never read: 1 + 2 = 3 is saved over it. Code that must build on the saved
  // amount has to call GetValue first.
  silver.Earn(2.0f);
  EXPECT_EQ(silver.value, 3.0f);
  EXPECT_EQ(store.GetFloat("silver"), 3.0f);
}

// A damaged save's money is not loaded: the resource keeps its amount, with a warning naming the
// key. Within the range a stored amount loads as it is.
TEST_F(UpgradeResourceTest, StoredMoneyThatIsNoAmountIsNotLoaded) {
  struct Case {
    const char* name;
    float stored;
    float loaded;
    const char* warning;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The first five fall back to the 75 given to Make. The limit itself, 1e9, still counts as
  // valid, and so does a debt.
  const Case cases[] = {
      {"not a number", std::numeric_limits<float>::quiet_NaN(), 75.0f, "\"gold_saved\" holds NaN"},
      {"infinite", inf, 75.0f, "\"gold_saved\" holds Infinity"},
      {"minus infinite", -inf, 75.0f, "\"gold_saved\" holds -Infinity"},
      {"beyond any amount", 3e38f, 75.0f, "\"gold_saved\" holds 3E+38, outside -1000000000 to 1000000000; using 75"},
      {"a debt beyond any amount", -3e38f, 75.0f, "\"gold_saved\" holds -3E+38"},
      {"the largest amount", 1e9f, 1e9f, nullptr},
      {"a debt", -40.0f, -40.0f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.log().ClearRecords();
    store.SetFloat("gold_saved", c.stored);
    UpgradeResource& money = Make("gold_saved", 75.0f, true);
    EXPECT_EQ(money.GetValue(), c.loaded);
    // When no warning is expected, the search is for any warning that mentions the key, and the
    // count must be 0.
    EXPECT_EQ(world.log().Count(Engine::LogSeverity::Warning, c.warning ? c.warning : "gold_saved"), c.warning ? 1u : 0u);
    // Removed before the next case creates another resource under the same name and key.
    world.Destroy(&money.gameObject());
    world.Step();
  }
}

TEST_F(UpgradeResourceTest, PaymentsByNameReachEveryListeningResourceOfThatExactName) {
  UpgradeResource& a = Make("gold_saved", 0.0f, false);
  UpgradeResource& b = Make("gold_saved", 1.0f, false);
  UpgradeResource& deaf = Make("gold_saved", 0.0f, false);
  // Disabling ends the subscription although listenEvents is still true.
  deaf.SetEnabled(false);
  UpgradeResource& other = Make("gold", 0.0f, false);
  {
    Engine::World::BuildScope scope(world);
    UpgradeResource& notListening = world.CreateGameObject("quiet").AddComponent<UpgradeResource>();
    notListening.resourceName = "gold_saved";
    // Has to be set inside the scope, because the flag is looked at when the component is enabled.
    notListening.listenEvents = false;
  }
  using Bus = EventBus<ResourceChangeEvent>;
  // Two resources share this name and both are paid in full: 0 becomes 100 and 1 becomes 101. The
  // amount is not divided.
  Bus::Emit(this, ResourceChangeEvent("gold_saved", 100.0f));
  Bus::Emit(this, ResourceChangeEvent("Gold_Saved", 7.0f));
  Bus::Emit(this, ResourceChangeEvent("nobody", 7.0f));
  EXPECT_EQ(a.value, 100.0f);
  EXPECT_EQ(b.value, 101.0f);
  EXPECT_EQ(deaf.value, 0.0f);
  EXPECT_EQ(other.value, 0.0f);
  EXPECT_EQ(world.FindGameObject("quiet")->GetComponent<UpgradeResource>()->value, 0.0f);
  EXPECT_EQ(Bus::GetListenerCount(), 3) << "the two listening resources and 'gold'";
}

TEST_F(UpgradeResourceTest, SwitchingListeningOffWhileEnabledStillUnsubscribes) {
  UpgradeResource& gold = Make("gold", 0.0f, false);
  // Changed after the resource has subscribed, so disabling must rely on its own record of the
  // subscription and not on this flag.
  gold.listenEvents = false;
  gold.SetEnabled(false);
  EXPECT_EQ(EventBus<ResourceChangeEvent>::GetListenerCount(), 0);
}

}  // namespace
}  // namespace Zephlark::Orlimo::UpgradeSystem
