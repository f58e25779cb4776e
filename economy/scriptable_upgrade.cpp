/*
 * Holds an upgrade's stages, each with a price and values, and answers lookups by stage index.
 * Stages come from the asset file or from SetStages, and GenerateLevels can extend them by fixed
 * steps. Generated stages sit at the end of the list, and generatedLevelCount says how many there
 * are, so they can be dropped and rebuilt.
 */
#include "economy/scriptable_upgrade.h"

#include <cmath>
#include <utility>

#include "framework/core/debug_logger.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo::UpgradeSystem {

void ScriptableUpgrade::Read(Engine::AssetReader& reader) {
  ConfigurationAsset::Read(reader);
  UpgradeName = reader.String("UpgradeName", "");
  PersistentBetweenLevels = reader.Bool("PersistentBetweenLevels", false);
  nonMaxable = reader.Bool("nonMaxable", false);
  resourceName = reader.String("resourceName", "");
  UpgradeIcon = reader.String("UpgradeIcon", "");
  maxLevel = reader.IntInRange("maxLevel", 0, 0, MaxLevelLimit);
  priceAddition = reader.IntInRange("priceAddition", 0, 0, MaxPriceAddition);
  upgradeAddition = reader.Float("upgradeAddition", 0.0f);
  generatedLevelCount = reader.Int("generatedLevelCount", 0);
  // Cleared first, so reading again replaces the stages instead of appending to them.
  upgradeStage.clear();
  if (reader.Has("upgradeStage")) {
    reader.Records("upgradeStage", [&](Engine::AssetReader& r) {
      Stage stage;
      stage.UpgradedValue = r.Array<float>("UpgradedValue");
      if (stage.UpgradedValue.empty()) r.Fail("UpgradedValue", "a stage needs at least one value");
      stage.Price = r.Float("Price", 0.0f);
      upgradeStage.push_back(std::move(stage));
    });
  }
  // DeleteGeneratedLevels subtracts this count from the unsigned list size, so a count of 3 with 2
  // stages would wrap around.
  if (generatedLevelCount < 0 || generatedLevelCount > UpgradeCount()) {
    reader.Fail("generatedLevelCount", "must lie between 0 and the number of stages");
  }
}

// Out-of-range indexes are clamped: with 3 stages, index 7 gives the price of stage 2. No stages
// means 0.
float ScriptableUpgrade::GetPrice(int stageIndex) const {
  if (upgradeStage.empty()) return 0.0f;
  if (stageIndex < 0) stageIndex = 0;
  if (stageIndex >= UpgradeCount()) return upgradeStage.back().Price;
  return upgradeStage[static_cast<size_t>(stageIndex)].Price;
}

// Unlike GetPrice, gives null when out of range. The pointer reaches into the stage list, so don't
// keep it across a change to the stages.
const std::vector<float>* ScriptableUpgrade::GetValue(int stageIndex) const {
  if (stageIndex < 0 || stageIndex >= UpgradeCount()) return nullptr;
  return &upgradeStage[static_cast<size_t>(stageIndex)].UpgradedValue;
}

// Stage 0 is compared with itself and gives 0. The difference is absolute: first values 10 then 7
// give 3 for stage 1.
float ScriptableUpgrade::GetIncreaseAmount(int stageIndex) const {
  const std::vector<float>* current = GetValue(stageIndex);
  const std::vector<float>* previous = GetValue(stageIndex < 1 ? 0 : stageIndex - 1);
  if (!current || !previous) return 0.0f;
  return GetDistanceBetween(*current, *previous);
}

float ScriptableUpgrade::GetDistanceBetween(const std::vector<float>& a, const std::vector<float>& b) const {
  if (a.empty() || b.empty()) return 0.0f;
  return std::fabs(a.front() - b.front());
}

std::string ScriptableUpgrade::GetIncreaseAmountString(int stageIndex) const {
  return ToText(GetIncreaseAmount(stageIndex));
}

// Drops earlier generated stages, then extends until the last index is maxLevel. One stage priced
// 100, maxLevel 3 and priceAddition 50 give four stages, priced 100, 150, 200 and 250.
void ScriptableUpgrade::GenerateLevels() {
  DeleteGeneratedLevels();
  if (upgradeStage.empty()) {
    DebugLogger::Error("You have to add at least one level to generate more levels");
    return;
  }
  // Each new stage grows from the one before it, generated ones included.
  for (int index = UpgradeCount() - 1; index < maxLevel; ++index) {
    const Stage& from = upgradeStage[static_cast<size_t>(index)];
    Stage next;
    const float base = from.UpgradedValue.empty() ? 0.0f : from.UpgradedValue.front();
    next.UpgradedValue = {base + upgradeAddition};
    next.Price = from.Price + static_cast<float>(priceAddition);
    upgradeStage.push_back(std::move(next));
    ++generatedLevelCount;
  }
}

void ScriptableUpgrade::DeleteGeneratedLevels() {
  if (generatedLevelCount <= 0) return;
  upgradeStage.resize(upgradeStage.size() - static_cast<size_t>(generatedLevelCount));
  generatedLevelCount = 0;
}

// The new stages all count as authored, so a later GenerateLevels won't delete them.
void ScriptableUpgrade::SetStages(std::vector<Stage> stages) {
  upgradeStage = std::move(stages);
  generatedLevelCount = 0;
}

// Existing stages stay unchanged until GenerateLevels is called.
void ScriptableUpgrade::SetGeneration(int maxLevelValue, int priceAdditionValue, float upgradeAdditionValue) {
  maxLevel = maxLevelValue;
  priceAddition = priceAdditionValue;
  upgradeAddition = upgradeAdditionValue;
}

}  // namespace Zephlark::Orlimo::UpgradeSystem
