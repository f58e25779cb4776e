#pragma once
// An upgrade definition of the framework's shop: a table of stages with values and prices, the
// resource that pays for it, and how its button looks. Stage 0 is the starting stage; its price is
// never charged. The shop keys the player's stage in the store under the asset's own file name.
//
//   {"type": "ScriptableUpgrade", "UpgradeName": "Speed", "resourceName": "gold_saved",
//    "PersistentBetweenLevels": true, "UpgradeIcon": "icon_speed",
//    "upgradeStage": [{"UpgradedValue": [5], "Price": 0}, {"UpgradedValue": [6], "Price": 50}],
//    "maxLevel": 10, "priceAddition": 25, "upgradeAddition": 1}

#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "economy/upgrade_stage.h"
#include "framework/core/configuration_asset.h"

namespace Zephlark::Orlimo::UpgradeSystem {

class ScriptableUpgrade : public ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "ScriptableUpgrade";
  static constexpr const char* MenuName = "UpgradeSystem/ScriptableUpgrade";
  static constexpr const char* DefaultFileName = "UpgradeData";
  static constexpr int MenuOrder = 1;

  using Stage = UpgradeStage<std::vector<float>>;

  // Display name, also the description of the rewarded-ad announcement.
  std::string UpgradeName;
  // Every bought stage is saved at once.
  bool PersistentBetweenLevels = false;
  // The button never switches to its fully-upgraded look.
  bool nonMaxable = false;
  // The UpgradeResource that pays for this upgrade.
  std::string resourceName;
  // Sprite name of the button's icon.
  std::string UpgradeIcon;

  // Stage values must hold at least one number each.
  void Read(Engine::AssetReader& reader) override;

  // The number of stages.
  virtual int UpgradeCount() const { return static_cast<int>(upgradeStage.size()); }
  // The price of that stage; past the end, the last stage's price (0 with no stages).
  virtual float GetPrice(int stageIndex) const;
  // The values of that stage, or nullptr past the end.
  virtual const std::vector<float>* GetValue(int stageIndex) const;
  // The increase from the previous stage to this one, in the general number format ("0" at stage 0).
  std::string GetIncreaseAmountString(int stageIndex) const;

  // ---- authoring ----
  // Fills the table up to maxLevel with stages that grow linearly from the last authored one
  // (replacing stages generated before). An empty table logs an error and changes nothing.
  void GenerateLevels();
  // Removes the stages made by GenerateLevels.
  void DeleteGeneratedLevels();
  // Replaces the table (as the editor does); the stages count as authored.
  void SetStages(std::vector<Stage> stages);
  const std::vector<Stage>& Stages() const { return upgradeStage; }
  void SetGeneration(int maxLevelValue, int priceAdditionValue, float upgradeAdditionValue);
  int GeneratedLevelCount() const { return generatedLevelCount; }

 protected:
  // GetDistanceBetween of this stage's values and the previous stage's (stage 0's below 1).
  float GetIncreaseAmount(int stageIndex) const;
  // The absolute difference of the first numbers (0 when either has none).
  virtual float GetDistanceBetween(const std::vector<float>& a, const std::vector<float>& b) const;

 private:
  std::vector<Stage> upgradeStage;
  // Generated stages and their price steps stay where prices and levels fit in an int.
  static constexpr int MaxLevelLimit = 10000;
  static constexpr int MaxPriceAddition = 1000000;
  int maxLevel = 0;
  int priceAddition = 0;
  float upgradeAddition = 0.0f;
  int generatedLevelCount = 0;
};

}  // namespace Zephlark::Orlimo::UpgradeSystem
