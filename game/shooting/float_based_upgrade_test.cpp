/*
 * Covers the float upgrade from content to text: reading stages, pricing and measuring them,
 * wording an increase, generating a table and refusing bad fields. Tests about reading go through
 * a launch that writes and loads an asset, while those about formatting and generation set the
 * fields on a plain object. SheetUpgrade stands in as the concrete type, since FloatBasedUpgrade
 * leaves UpgradeName's owner and the sheet's loading to be exercised through a registered asset
 * type.
 */
#include "game/shooting/float_based_upgrade.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "game/shooting/shooting_test_support.h"

namespace Zephlark::Game::UpgradeSystem::Core {
namespace {

using ShootingTest::Launch;
using ShootingTest::SheetUpgrade;
using Stage = FloatBasedUpgrade::Stage;

// Wraps the given fields in an otherwise valid asset, so a refusal can only be about those fields.
// The reference comes from the launch's assets, so the launch is passed in by the caller and
// outlives this call.
SheetUpgrade& Read(Launch& launch, const std::string& fields) {
  launch.Write("upgrades/Test", R"({"type": "SheetUpgrade", "UpgradeName": "Damage", )" + fields + "}");
  return launch.Load<SheetUpgrade>("upgrades/Test");
}

TEST(FloatBasedUpgradeTest, StagesGivePricesValuesAndIncreases) {
  Launch launch;
  SheetUpgrade& upgrade = Read(launch, R"("initialValue": 1, "UpgradeIcon": "icon_damage",
      "PersistentBetweenLevels": true,
      "upgradeStage": [{"UpgradedValue": 2, "Price": 50}, {"UpgradedValue": 2.5, "Price": 120},
                       {"UpgradedValue": 4, "Price": 300}])");
  EXPECT_EQ(upgrade.UpgradeName, "Damage");
  EXPECT_EQ(upgrade.UpgradeIcon, "icon_damage");
  EXPECT_TRUE(upgrade.PersistentBetweenLevels);
  ASSERT_EQ(upgrade.UpgradeCount(), 3);
  struct Case {
    int stage;
    float price, increase;
    const char* text;
  };
  // Increases are steps between neighbours: 2 - 1 = 1 from initialValue, then 2.5 - 2 = 0.5, then
  // 4 - 2.5 = 1.5. Whole steps read without decimals.
  const Case cases[] = {{0, 50, 1.0f, "1"}, {1, 120, 0.5f, "0.50"}, {2, 300, 1.5f, "1.50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_FLOAT_EQ(upgrade.GetPrice(c.stage), c.price);
    EXPECT_FLOAT_EQ(upgrade.GetIncreaseAmount(c.stage), c.increase) << "measured from the value before the stage";
    EXPECT_EQ(upgrade.GetIncreaseAmountString(c.stage), c.text);
  }
  EXPECT_THROW(upgrade.GetPrice(3), std::out_of_range) << "a stage past the table is an error, not a read past it";
  EXPECT_THROW(upgrade.GetPrice(-1), std::out_of_range);
}

TEST(FloatBasedUpgradeTest, IncreaseTextFollowsFormatAndMultiplier) {
  struct Case {
    const char* format;
    float multiplier, value;
    const char* text;
  };
  // The multiplier acts before the rounding, so 0.5 times 2 reads "1" and 0.25 times 100 reads
  // "25%". 2.004 lies within 0.01 of 2 and loses its decimals, and thousands get a comma.
  const Case cases[] = {
      {"{0}", 1.0f, 0.5f, "0.50"},      {"{0}", 2.0f, 0.5f, "1"},
      {"{0}", 1.0f, 2.004f, "2"},       {"{0}%", 100.0f, 0.25f, "25%"},
      {"x{0}", 1.0f, 1234.5f, "x1,234.50"}, {"{0}", 1.0f, 0.0f, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SheetUpgrade upgrade;
    upgrade.valueFormat = c.format;
    upgrade.valueFormatMultiplier = c.multiplier;
    EXPECT_EQ(upgrade.FormatValue(c.value), c.text);
  }
}

TEST(FloatBasedUpgradeTest, GenerationFillsTwoArithmeticProgressions) {
  SheetUpgrade upgrade;
  upgrade.initialValue = 1.0f;
  upgrade.fillAuto = true;
  upgrade.upgradeAddition = 0.5f;
  upgrade.moneyAddition = 50;
  upgrade.fillEndPoint = 5;
  upgrade.Init();
  const std::vector<Stage> expected{{1.5f, 50}, {2.0f, 100}, {2.5f, 150}, {3.0f, 200}, {3.5f, 250}};
  EXPECT_EQ(upgrade.upgradeStage, expected);
  // Generation starts again from initialValue, not from the last stage, so values do not pile up
  // when Init runs twice.
  upgrade.Init();
  EXPECT_EQ(upgrade.upgradeStage, expected) << "a second start makes the same table";

  upgrade.fillAuto = false;
  // Nine would lengthen the table if generation still ran, so an unchanged table proves that it
  // did not.
  upgrade.fillEndPoint = 9;
  upgrade.Init();
  EXPECT_EQ(upgrade.upgradeStage, expected) << "without fillAuto nothing is generated";
}

TEST(FloatBasedUpgradeTest, GenerationContinuesAnAuthoredTable) {
  struct Case {
    const char* what;
    int start, end;
    std::vector<Stage> expected;
  };
  const std::vector<Stage> authored{{2, 10}, {3, 30}, {5, 60}};
  // Each generated stage adds 1 to the value and 40 to the price of the one before. Starting at 1,
  // the seed is {2, 10}, which gives {3, 50} and then {4, 90}. Starting at 0 there is no seed
  // stage, so value and price both begin at 0 and the first stage is {1, 40}.
  const Case cases[] = {
      {"inside the table: later stages are made again", 1, 5, {{2, 10}, {3, 50}, {4, 90}, {5, 130}, {6, 170}}},
      // A start at or past the end moves back onto the last stage, which is made again from the one before.
      {"at the end of the table", 3, 5, {{2, 10}, {3, 30}, {4, 70}, {5, 110}, {6, 150}}},
      {"beyond the table", 7, 5, {{2, 10}, {3, 30}, {4, 70}, {5, 110}, {6, 150}}},
      {"from the start", 0, 3, {{1, 40}, {2, 80}, {3, 120}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SheetUpgrade upgrade;
    upgrade.initialValue = 0.0f;
    upgrade.upgradeStage = authored;
    upgrade.fillAuto = true;
    upgrade.fillStartPoint = c.start;
    upgrade.fillEndPoint = c.end;
    upgrade.upgradeAddition = 1.0f;
    upgrade.moneyAddition = 40;
    upgrade.Init();
    EXPECT_EQ(upgrade.upgradeStage, c.expected);
  }
}

TEST(FloatBasedUpgradeTest, BadContentIsRefusedNamingTheField) {
  struct Case {
    const char* fields;
    const char* field;
  };
  // Each entry has one fault: a negative price, a missing price, a missing initialValue, an end
  // below the two authored stages, a format specifier that is not supported, and a misspelt key.
  const Case cases[] = {
      {R"("initialValue": 1, "upgradeStage": [{"UpgradedValue": 2, "Price": -5}])", "upgradeStage[0].Price"},
      {R"("initialValue": 1, "upgradeStage": [{"UpgradedValue": 2}])", "upgradeStage[0].Price"},
      {R"("upgradeStage": [])", "initialValue"},
      {R"("initialValue": 1, "fillAuto": true, "fillEndPoint": 1,
          "upgradeStage": [{"UpgradedValue": 2, "Price": 5}, {"UpgradedValue": 3, "Price": 9}])", "fillEndPoint"},
      {R"("initialValue": 1, "valueFormat": "{0:F2}")", "valueFormat"},
      {R"("initialValue": 1, "valueFromat": "{0}")", "valueFromat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // A launch for each case lets all of them write the same asset path.
    Launch launch;
    try {
      Read(launch, c.fields);
      ADD_FAILURE() << "accepted";
    } catch (const Engine::AssetError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.field));
      // The message has to name the asset as well as the field, so an author can find the file.
      EXPECT_THAT(e.what(), ::testing::HasSubstr("upgrades/Test"));
    }
  }
  Launch launch;
  launch.Write("upgrades/Nameless", R"({"type": "SheetUpgrade", "UpgradeName": "", "initialValue": 1})");
  EXPECT_THROW(launch.Load<SheetUpgrade>("upgrades/Nameless"), Engine::AssetError) << "the name is the save key";
}

}  // namespace
}  // namespace Zephlark::Game::UpgradeSystem::Core
