// Saving the level's money: off from the level's first tap, on again and saved with the level
// bonus at the merge state; what a level left before its merge state earned is never stored.

#include "economy/level_money_save_controller.h"

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "economy/economy_test_support.h"
#include "economy/saved_money.h"
#include "economy/upgrade_resource.h"
#include "engine/prefs/prefs_test_support.h"
#include "framework/events/event_bus.h"
#include "levels/level_service_locator.h"
#include "levels/level_test_support.h"
#include "levels/progression_manager.h"

namespace Zephlark::Game {
namespace {

using Orlimo::EventBus;
using Orlimo::UpgradeSystem::UpgradeResource;

// One launch of the game on a preference file. Both controller handles point at the same resource,
// so the bonus multiplies the very amount it is added to. A later Level on the same file starts
// from what an earlier one stored.
struct Level {
  explicit Level(const std::filesystem::path& file, float start = 0.0f) {
    Testing::UseFileStore(world, file);
    main = &BuildSavedMoneyResource(world, start);
    Engine::World::BuildScope scope(world);
    Engine::GameObject& go = world.CreateGameObject("MoneySaving");
    controller = &go.AddComponent<CustomLevelResourceSaveController>();
    controller->mainGoldResource = main;
    controller->levelGoldResource = main;
  }
  // The default of -1 marks an empty store; no case here ever stores that amount.
  float Stored() { return world.preferences().GetFloat(SavedMoneyResourceName, -1.0f); }

  Engine::World world;
  UpgradeResource* main = nullptr;
  CustomLevelResourceSaveController* controller = nullptr;
};

void StartLevel() { EventBus<Orlimo::LevelStartEvent>::Emit(nullptr, Orlimo::LevelStartEvent(0, 0)); }
void StartMergeState() { EventBus<Orlimo::MergeStateStartedEvent>::Emit(nullptr, Orlimo::MergeStateStartedEvent{}); }

// Three launches share one file: the first checks when amounts are stored, the second abandons a
// level, the third shows what survived.
TEST(CustomLevelResourceSaveControllerTest, EarningsReachTheStoreAtTheMergeStateOnly) {
  Testing::StaticStateGuard guard;
  Testing::QuietEventBus bus;
  Engine::TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  {
    Level level(file, 300.0f);
    level.world.Step();
    level.main->Spend(50.0f);  // on the start screen, before the first tap: saved at once
    EXPECT_FLOAT_EQ(level.Stored(), 250.0f);

    StartLevel();
    EXPECT_FALSE(level.main->tobeSaved);
    level.main->Earn(100.0f);
    level.main->Spend(30.0f);
    // 250 + 100 - 30 = 320 in memory, while the store keeps the 250 from before the first tap.
    EXPECT_FLOAT_EQ(level.main->value, 320.0f);
    EXPECT_FLOAT_EQ(level.Stored(), 250.0f);

    StartMergeState();
    EXPECT_TRUE(level.main->tobeSaved);
    EXPECT_FLOAT_EQ(level.Stored(), 320.0f);
    level.main->Spend(20.0f);  // the sack shop, after the merge state
    EXPECT_FLOAT_EQ(level.Stored(), 300.0f);
  }
  {
    // A level left after its first tap and before its merge state.
    Level level(file);
    level.world.Step();
    // The stored 300 wins over this launch's start amount of 0.
    EXPECT_FLOAT_EQ(level.main->GetValue(), 300.0f);
    StartLevel();
    // Raises the amount to 1299 in memory only; the world is then destroyed without a merge state.
    level.main->Earn(999.0f);
  }
  Level next(file);
  next.world.Step();
  EXPECT_FLOAT_EQ(next.main->GetValue(), 300.0f);
}

// The field multiplier is what the controller must hold after the event, and saved is the amount
// expected both in memory and in the store.
struct BonusCase {
  const char* name;
  std::optional<float> eventMultiplier;  // NextLevelButtonClickedEvent, if any
  float levelMoney;
  float multiplier;
  float saved;
};

class LevelBonusTest : public ::testing::TestWithParam<BonusCase> {};

// Nothing is earned or spent during the level, so any difference from levelMoney is the bonus and
// any notification would have come from paying it.
TEST_P(LevelBonusTest, TheMergeStateAddsTheTruncatedBonusWithoutANotification) {
  const BonusCase& c = GetParam();
  Testing::StaticStateGuard guard;
  Testing::QuietEventBus bus;
  Engine::TempFolder folder;
  Level level(folder.Path() / "prefs.db", c.levelMoney);
  level.world.Step();
  int notifications = 0;
  level.main->onResourceChanged.Add([&] { ++notifications; });
  StartLevel();
  // Emitted before the merge state, which reads the multiplier; with no event the controller keeps
  // its initial 1.
  if (c.eventMultiplier) {
    EventBus<Orlimo::NextLevelButtonClickedEvent>::Emit(nullptr, Orlimo::NextLevelButtonClickedEvent(*c.eventMultiplier));
  }
  EXPECT_FLOAT_EQ(level.controller->multiplier(), c.multiplier);
  StartMergeState();
  EXPECT_FLOAT_EQ(level.main->value, c.saved);
  // Holds for a zero bonus too: 41 is stored because the merge state saves regardless, where an
  // unsaved amount would read as -1.
  EXPECT_FLOAT_EQ(level.Stored(), c.saved);
  EXPECT_EQ(notifications, 0);
}

// For 2.5 on 41 the bonus is trunc(61.5) = 61, giving 102. The other three cases end with
// multiplier 1 and therefore leave 41 unchanged.
INSTANTIATE_TEST_SUITE_P(
    Bonuses, LevelBonusTest,
    ::testing::Values(BonusCase{"NoEventNoBonus", std::nullopt, 41.0f, 1.0f, 41.0f},
                      BonusCase{"TwoAndAHalfOnFortyOneAddsSixtyOne", 2.5f, 41.0f, 2.5f, 102.0f},
                      BonusCase{"BelowOneCountsAsOne", 0.5f, 41.0f, 1.0f, 41.0f},
                      BonusCase{"NotANumberCountsAsOne", std::numeric_limits<float>::quiet_NaN(), 41.0f, 1.0f, 41.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomLevelResourceSaveControllerTest, ADisabledControllerLeavesTheMoneyAlone) {
  Testing::StaticStateGuard guard;
  Testing::QuietEventBus bus;
  Engine::TempFolder folder;
  Level level(folder.Path() / "prefs.db", 10.0f);
  level.world.Step();
  // Disabling removes the listeners, so both events emitted below pass the controller by.
  level.controller->SetEnabled(false);
  StartLevel();
  EXPECT_TRUE(level.main->tobeSaved);
  // Switched off by hand so that the merge state would have something to switch back on, and so
  // that Earn does not write to the store itself.
  level.main->tobeSaved = false;
  level.main->Earn(5.0f);
  StartMergeState();
  EXPECT_FALSE(level.main->tobeSaved);
  EXPECT_FLOAT_EQ(level.Stored(), -1.0f) << "nothing was ever written";
}

// The merge state pays the level: its money and its record as completed land in one commit, so a
// crash in the sack shop cannot replay (and pay) the level again, and a crash before it leaves
// neither.
TEST(CustomLevelResourceSaveControllerTest, TheLevelsMoneyAndItsRecordAsPaidAreOneCommit) {
  Testing::StaticStateGuard guard;
  Testing::QuietEventBus bus;
  Orlimo::LevelServiceLocator locator;
  locator.Bootstrap();
  Orlimo::ProgressionManager progression;
  progression.Bootstrap();
  Orlimo::LevelTests::StubLevelLoader loader;
  loader.firstLoaded = true;
  loader.current = 4;
  loader.virtualIndex = 9;
  Orlimo::LevelTests::StubLevelDatabase database{5};
  locator.RegisterActiveLoader(loader);
  locator.RegisterActiveDatabase(database);

  Engine::TempFolder folder;
  Level level(folder.Path() / "prefs.db", 100.0f);
  auto& store = dynamic_cast<Engine::SqlitePreferenceStore&>(level.world.preferences());
  level.world.Step();
  StartLevel();
  level.main->Earn(52.0f);
  const uint64_t before = store.CommitCount();
  StartMergeState();
  EXPECT_EQ(store.CommitCount(), before + 1) << "the pay and the record are one commit";
  EXPECT_FLOAT_EQ(level.Stored(), 152.0f);
  EXPECT_EQ(Orlimo::ProgressionManager::LastSuccessfulLevelIndex().Value(), 4);
  EXPECT_EQ(Orlimo::ProgressionManager::LastSuccessfulVirtualLevelIndex().Value(), 9);
  EXPECT_TRUE(Orlimo::ProgressionManager::DidCompleteAtLeastOnce().Value()) << "the last of five levels";
  // The completion itself still belongs to the next-level button: not marked handled yet.
  EXPECT_FALSE(progression.DidHandleCompleteForCurrentLevel);
}

}  // namespace
}  // namespace Zephlark::Game
