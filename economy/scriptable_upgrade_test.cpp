/*
 * Loads upgrade definitions from JSON held in memory and checks what the asset answers and how its
 * table grows and shrinks. Tables are compared as short "value@price" strings, so one expectation
 * covers a whole table. The remaining cases cover an empty table, a generated count that came with
 * the asset, and definitions that must be refused on loading.
 */
#include "economy/scriptable_upgrade.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/economy_test_support.h"
#include "engine/assets/asset_database.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo::UpgradeSystem {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The order of the members matters: db is built from world and folder, so both have to be declared
// before it.
class ScriptableUpgradeTest : public ::testing::Test {
 public:
  Engine::World world;
  Engine::TestAssets::TestFolder folder;
  Engine::AssetDatabase& db = Game::Testing::UseTestAssets(world, folder);

  // The last part of the path becomes the asset's Name(), so "upgrades/SpeedUpgrade" is named
  // "SpeedUpgrade".
  ScriptableUpgrade& Load(const char* path, const std::string& text) {
    db.AddMemoryFile(path, text);
    return *db.Load<ScriptableUpgrade>(path);
  }
  // Values (first numbers) and prices of every stage, as "value@price".
  static std::vector<std::string> Table(const ScriptableUpgrade& u) {
    // Only the first number of each stage appears; front() relies on Read refusing a stage without
    // values.
    std::vector<std::string> out;
    for (const auto& s : u.Stages()) out.push_back(ToText(s.UpgradedValue.front()) + "@" + ToText(s.Price));
    return out;
  }
};

// Stage 0 has two values, to show that only the first counts for the increase, and stage 2 is
// lower than stage 1, to show that the increase has no sign.
constexpr const char* kSpeed = R"({"type": "ScriptableUpgrade", "UpgradeName": "Speed", "resourceName": "gold",
  "PersistentBetweenLevels": true, "nonMaxable": true, "UpgradeIcon": "icon_speed",
  "upgradeStage": [{"UpgradedValue": [5, 1], "Price": 0}, {"UpgradedValue": [6.5], "Price": 40},
                   {"UpgradedValue": [6], "Price": 90}],
  "maxLevel": 5, "priceAddition": 25, "upgradeAddition": 0.5})";

TEST_F(ScriptableUpgradeTest, ReadsItsFieldsAndAnswersPricesAndValuesByStage) {
  const ScriptableUpgrade& speed = Load("upgrades/SpeedUpgrade", kSpeed);
  EXPECT_EQ(speed.Name(), "SpeedUpgrade");
  EXPECT_EQ(speed.UpgradeName, "Speed");
  EXPECT_EQ(speed.resourceName, "gold");
  EXPECT_EQ(speed.UpgradeIcon, "icon_speed");
  EXPECT_TRUE(speed.PersistentBetweenLevels);
  EXPECT_TRUE(speed.nonMaxable);
  EXPECT_EQ(speed.UpgradeCount(), 3);
  struct Case {
    int stage;
    float price;
    bool hasValue;
    const char* increase;
  };
  // Stage 1 is 6.5 - 5 = 1.5 and stage 2 is 6 against 6.5, so 0.5. Stages 3 and 7 lie past the
  // end: the price stays at 90, while the missing values make the increase "0".
  const Case cases[] = {
      {0, 0, true, "0"}, {1, 40, true, "1.5"}, {2, 90, true, "0.5"}, {3, 90, false, "0"}, {7, 90, false, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(speed.GetPrice(c.stage), c.price) << "past the end: the last stage's price";
    EXPECT_EQ(speed.GetValue(c.stage) != nullptr, c.hasValue) << "past the end: no values";
    EXPECT_EQ(speed.GetIncreaseAmountString(c.stage), c.increase) << "the distance of the first values";
  }
  EXPECT_THAT(*speed.GetValue(0), ElementsAre(5.0f, 1.0f));
}

TEST_F(ScriptableUpgradeTest, GenerationFillsTheTableUpToMaxLevelLinearlyAndAgainGivesTheSame) {
  ScriptableUpgrade& speed = Load("SpeedUpgrade", kSpeed);
  speed.GenerateLevels();
  const std::vector<std::string> generated = Table(speed);
  // Growth starts from the last authored stage, 6@90, adding 0.5 and 25 each time: 6.5@115, 7@140,
  // 7.5@165. The last one has index 5, which is maxLevel.
  EXPECT_THAT(generated, ElementsAre("5@0", "6.5@40", "6@90", "6.5@115", "7@140", "7.5@165"));
  EXPECT_EQ(speed.GeneratedLevelCount(), 3);
  // The second run removes the three generated stages and makes them again from the same authored
  // stage.
  speed.GenerateLevels();
  EXPECT_EQ(Table(speed), generated);
  EXPECT_THAT(*speed.GetValue(3), ElementsAre(6.5f)) << "a generated stage holds one value";
  speed.DeleteGeneratedLevels();
  EXPECT_THAT(Table(speed), ElementsAre("5@0", "6.5@40", "6@90"));
  EXPECT_EQ(speed.GeneratedLevelCount(), 0);

  // The last index is already 2, above the new maxLevel of 1, so the loop does not run; authored
  // stages are not cut to fit.
  speed.SetGeneration(1, 25, 0.5f);
  speed.GenerateLevels();
  EXPECT_THAT(Table(speed), ElementsAre("5@0", "6.5@40", "6@90")) << "already past maxLevel: left alone";
}

TEST_F(ScriptableUpgradeTest, GeneratingFromAnEmptyTableLogsAndChangesNothing) {
  ScriptableUpgrade& empty = Load("Empty", R"({"type": "ScriptableUpgrade", "maxLevel": 4, "priceAddition": 1})");
  empty.GenerateLevels();
  EXPECT_EQ(empty.UpgradeCount(), 0);
  EXPECT_TRUE(world.log().Contains(Engine::LogSeverity::Error,
                                   "You have to add at least one level to generate more levels"));
  // With no stages there is no last price to fall back on, so the answer is 0.
  EXPECT_EQ(empty.GetPrice(1), 0.0f);
  EXPECT_EQ(empty.GetValue(0), nullptr);
}

// GenerateLevels is not called here: the count read from the asset alone decides that the last of
// the two stages is removed.
TEST_F(ScriptableUpgradeTest, AGenerationSavedWithTheTableIsRemovedAsGenerated) {
  ScriptableUpgrade& saved = Load("Saved", R"({"type": "ScriptableUpgrade", "generatedLevelCount": 1,
    "upgradeStage": [{"UpgradedValue": [1], "Price": 0}, {"UpgradedValue": [2], "Price": 10}]})");
  saved.DeleteGeneratedLevels();
  EXPECT_THAT(Table(saved), ElementsAre("1@0"));
}

// Covers three kinds of refusal: a stage without values, a generated count of 2 for a single
// stage, and a key whose first letter has the wrong case.
TEST_F(ScriptableUpgradeTest, BadTablesAreRefusedNamingTheField) {
  struct Case {
    const char* path;
    const char* text;
    const char* field;
  };
  const Case cases[] = {
      {"NoValues", R"({"type": "ScriptableUpgrade", "upgradeStage": [{"UpgradedValue": [], "Price": 0}]})",
       "upgradeStage[0].UpgradedValue"},
      {"TooManyGenerated",
       R"({"type": "ScriptableUpgrade", "generatedLevelCount": 2, "upgradeStage": [{"UpgradedValue": [1]}]})",
       "generatedLevelCount"},
      {"Misspelt", R"({"type": "ScriptableUpgrade", "upgradeName": "Speed"})", "upgradeName"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    db.AddMemoryFile(c.path, c.text);
    try {
      db.Load<ScriptableUpgrade>(c.path);
      // Reached only when Load did not throw.
      ADD_FAILURE() << "read without complaint";
    } catch (const Engine::AssetError& e) {
      // The message has to contain the field's path, including the stage's index where the fault
      // lies inside a stage.
      EXPECT_THAT(e.what(), HasSubstr(c.field));
    }
  }
}

}  // namespace
}  // namespace Zephlark::Orlimo::UpgradeSystem
