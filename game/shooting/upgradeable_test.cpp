/*
 * Tests how stat upgrades are applied on an upgradeable's first frame, and how it keeps purchase
 * counts and the money that pays for them. WriteUpgrades puts three upgrades, their settings and
 * the module registry into a launch's content; StartSheet then adds a StatSheet and steps the
 * world once, which runs the start step. Content and stored counts must therefore be written
 * before StartSheet. The checks read the sheet's applied list, the preference store and the log,
 * which belong to the launch and are shared by sheets started in it.
 */
#include "game/shooting/upgradeable.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "game/shooting/shooting_test_support.h"

namespace Zephlark::Game::UpgradeSystem::Core {
namespace {

using ::testing::ElementsAre;
using ShootingTest::Launch;
using ShootingTest::SheetUpgrade;
using ShootingTest::StatSheet;

// Three upgrades: Damage (saved), Speed (kept by the component only), Range (saved, its table
// generated at start from an empty one).
void WriteUpgrades(Launch& launch) {
    launch.Write("upgrades/Damage", R"({"type": "SheetUpgrade", "UpgradeName": "Damage", "PersistentBetweenLevels": true,
        "initialValue": 1, "upgradeStage": [{"UpgradedValue": 2, "Price": 10}, {"UpgradedValue": 3, "Price": 20},
        {"UpgradedValue": 5, "Price": 40}]})");
    // PersistentBetweenLevels is left out, so this count never reaches the preference store.
    launch.Write("upgrades/Speed", R"({"type": "SheetUpgrade", "UpgradeName": "Speed",
        "initialValue": 0.5, "upgradeStage": [{"UpgradedValue": 1, "Price": 10}]})");
    launch.Write("upgrades/Range", R"({"type": "SheetUpgrade", "UpgradeName": "Range", "PersistentBetweenLevels": true,
        "initialValue": 10, "fillAuto": true, "fillEndPoint": 4, "moneyAddition": 25, "upgradeAddition": 2})");
    launch.Write("upgrades/UpgradeSettings", R"({"type": "UpgradeSettings",
        "upgrades": ["upgrades/Damage", "upgrades/Speed", "upgrades/Range"]})");
    // The start step finds UpgradeSettings through the registry, so the asset alone would not be
    // enough.
    launch.WriteRegistry({"upgrades/UpgradeSettings"});
}

// A new upgradeable, through its first frame.
StatSheet& StartSheet(Launch& launch) {
  StatSheet& sheet = launch.world.CreateGameObject("Shooter").AddComponent<StatSheet>();
  launch.world.Step();
  return sheet;
}

class UpgradeableTest : public ::testing::Test {
 public:
  Launch launch;

  UpgradeableTest() { WriteUpgrades(launch); }
  Engine::PreferenceStore& store() { return launch.world.preferences(); }
  // Core:: is needed because this member hides the free function of the same name.
  StatSheet& StartSheet() { return Core::StartSheet(launch); }
};

TEST_F(UpgradeableTest, AFreshPlayerStartsWithEveryInitialValueInOrder) {
  StatSheet& sheet = StartSheet();
  // The list shows a hundred times the stat's value: Speed's 0.5 reads as 50. Its order is that of
  // the settings asset.
  EXPECT_THAT(sheet.applied, ElementsAre("Damage=100", "Speed=50", "Range=1000"));
  EXPECT_EQ(launch.Load<SheetUpgrade>("upgrades/Range").UpgradeCount(), 4)
      << "the generated table exists after the start step";
}

// Stored counts are one higher than the stage they select: 3 purchases of Damage apply stage 2,
// whose value 5 shows as 500.
TEST(UpgradeableStartTest, StoredCountsApplyTheirStage) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> stored;
    std::vector<std::string> applied;
    bool warned;
    const char* rangeWarning = nullptr;  // a saved count out of range, named with the value used
  };
  const Case cases[] = {
      {"three purchases apply stage 2", {{"Damage", 3}}, {"Damage=500", "Speed=50", "Range=1000"}, false},
      {"one purchase applies stage 0", {{"Damage", 1}}, {"Damage=200", "Speed=50", "Range=1000"}, false},
      {"an unsaved upgrade ignores the store", {{"Speed", 1}}, {"Damage=100", "Speed=50", "Range=1000"}, false},
      {"a negative count reads as none", {{"Damage", -2}}, {"Damage=100", "Speed=50", "Range=1000"}, false,
       "\"Damage\" holds -2, outside 0 to 1000000; using 0"},
      {"a count at the largest int", {{"Damage", 2147483647}}, {"Damage=500", "Speed=50", "Range=1000"}, true,
       "\"Damage\" holds 2147483647, outside 0 to 1000000; using 1000000"},
      // The table was cut below what the player holds: the last stage, not a read past the table.
      {"a count beyond the table", {{"Damage", 7}}, {"Damage=500", "Speed=50", "Range=1000"}, true},
      // Range's stored table is empty until generation, which comes after applying.
      {"a count on a table still empty", {{"Range", 2}}, {"Damage=100", "Speed=50", "Range=1000"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh launch for each case keeps saved counts and logged warnings from leaking into the
    // next one.
    Launch launch;
    WriteUpgrades(launch);
    Engine::PreferenceStore& store = launch.world.preferences();
    for (auto [key, value] : c.stored) store.SetInt(key, value);
    StatSheet& sheet = StartSheet(launch);
    EXPECT_EQ(sheet.applied, c.applied);
    // Only the warning about too few stages is matched here. The largest int raises both warnings:
    // it is first cut to 1000000, which still exceeds Damage's 3 stages.
    EXPECT_EQ(launch.world.log().Contains(Engine::LogSeverity::Warning, "stages; its last stage is applied"), c.warned);
    if (c.rangeWarning) {
      EXPECT_TRUE(launch.world.log().Contains(Engine::LogSeverity::Warning, c.rangeWarning));
    }
    // A count of 7 stays 7 although only 3 stages exist, while -2 is rewritten to 0.
    for (auto [key, value] : c.stored) {
      EXPECT_EQ(store.GetInt(key, 0), std::clamp(value, 0, Upgradeable::MaxTimesOfUpgrade))
          << "starting rewrites only a saved count out of range, with the value used";
    }
  }
}

TEST_F(UpgradeableTest, NoUpgradeSettingsInTheRegistryAppliesNothing) {
  // Replaces the registry the fixture wrote, which works because no sheet has started yet.
  launch.WriteRegistry({});
  StatSheet& sheet = StartSheet();
  EXPECT_TRUE(sheet.applied.empty());
  EXPECT_TRUE(launch.world.log().Contains(Engine::LogSeverity::Error,
                                          "There is no upgrade setting added to module registery!"));
  launch.world.Step();  // the frame goes on
}

TEST_F(UpgradeableTest, SavedCountsLiveInTheStoreUnderTheNameOthersOnlyInTheComponent) {
  StatSheet& sheet = StartSheet();
  sheet.SetTimesOfUpgrade("Damage", true, 2);
  sheet.SetTimesOfUpgrade("Speed", false, 1);
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(store().GetInt("Damage", -1), 2);
  EXPECT_FALSE(store().HasKey("Speed"));
  EXPECT_EQ(sheet.GetTimesOfUpgrade("Damage", true), 2);
  EXPECT_EQ(sheet.GetTimesOfUpgrade("Speed", false), 1);
  EXPECT_EQ(sheet.GetTimesOfUpgrade("Speed", true), 0) << "the saved and the kept counts are separate";
  EXPECT_EQ(sheet.GetTimesOfUpgrade("Range", false), 0);

  // A second component in the same world shares the preference store but starts with its own
  // counts at 0.
  StatSheet& another = StartSheet();
  EXPECT_EQ(another.GetTimesOfUpgrade("Damage", true), 2);
  EXPECT_EQ(another.GetTimesOfUpgrade("Speed", false), 0) << "kept counts die with their component";
}

TEST_F(UpgradeableTest, TheResourceCountCallsBackOnRealChangesOnly) {
  StatSheet& sheet = StartSheet();
  std::vector<std::pair<float, float>> calls;
  sheet.OnUpgradeResourceCountChanged.Add([&](float oldVal, float val) { calls.emplace_back(oldVal, val); });
  sheet.SetUpgradeResourceCount(100.0f);
  sheet.SetUpgradeResourceCount(100.0f);
  // The tolerance near 100 is about 0.0001, so the amount stays at 100 and the next call reports
  // 100 as the old value.
  sheet.SetUpgradeResourceCount(100.00001f);  // within a millionth of the amount
  sheet.SetUpgradeResourceCount(40.0f);
  sheet.SetUpgradeResourceCount(0.0f);
  EXPECT_THAT(calls, ElementsAre(std::pair(0.0f, 100.0f), std::pair(100.0f, 40.0f), std::pair(40.0f, 0.0f)));
  EXPECT_FLOAT_EQ(sheet.UpgradeResourceCount(), 0.0f);
  // The comparison is strict, so two zeros match only thanks to the tiny floor under the
  // tolerance.
  EXPECT_TRUE(Upgradeable::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Upgradeable::Approximately(0.0f, 1e-30f));
  // At a million the tolerance is about 1, so a difference of 0.5 is ignored and one of 2 counts.
  EXPECT_TRUE(Upgradeable::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Upgradeable::Approximately(1e6f, 1e6f + 2.0f));
}

}  // namespace
}  // namespace Zephlark::Game::UpgradeSystem::Core
