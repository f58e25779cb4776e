#pragma once
// A stat upgrade over values of type T: the stat's value before any purchase and the table of
// stages, stage i being reached by the (i + 1)-th purchase. Concrete upgrades say how a value
// reaches the upgradeable, how far apart two values are and how an increase reads.
//
//   "initialValue": 10,
//   "upgradeStage": [{"UpgradedValue": 12, "Price": 100}, {"UpgradedValue": 14, "Price": 250}]

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "game/shooting/upgrade.h"
#include "game/shooting/upgrade_stage.h"

namespace Zephlark::Game::UpgradeSystem::Core {

template <class T>
class GenericUpgrade : public Upgrade {
 public:
  using Stage = UpgradeStage<T>;

  // The stat's value before any purchase.
  T initialValue{};
  // Stage i is reached by the (i + 1)-th purchase.
  std::vector<Stage> upgradeStage;

  // Reads initialValue (required) and upgradeStage (optional; an empty table is allowed for
  // upgrades that generate theirs). Prices must be finite and not negative.
  void Read(Engine::AssetReader& reader) override {
    Upgrade::Read(reader);
    initialValue = reader.Field("initialValue").template As<T>();
    upgradeStage.clear();
    if (!reader.Has("upgradeStage")) return;
    reader.Records("upgradeStage", [&](Engine::AssetReader& r) {
      T value = r.Field("UpgradedValue").template As<T>();
      float price = r.Float("Price");
      if (!std::isfinite(price) || price < 0.0f) r.Fail("Price", "must be a number of 0 or more");
      upgradeStage.emplace_back(value, price);
    });
  }

  int UpgradeCount() const override { return static_cast<int>(upgradeStage.size()); }
  float GetPrice(int stageIndex) const override { return StageAt(stageIndex).Price; }
  void ApplyUpgrade(Upgradeable& upgradeable, int stageIndex) override {
    ApplyValue(upgradeable, StageAt(stageIndex).UpgradedValue);
  }
  void ApplyInitialValue(Upgradeable& upgradeable) override { ApplyValue(upgradeable, initialValue); }
  std::string GetIncreaseAmountString(int stageIndex) const override {
    return FormatValue(GetIncreaseAmount(stageIndex));
  }

  // How far stage `stageIndex` is from the value before it (initialValue for stage 0).
  T GetIncreaseAmount(int stageIndex) const {
    const T& current = StageAt(stageIndex).UpgradedValue;
    const T& previous = stageIndex < 1 ? initialValue : upgradeStage[static_cast<size_t>(stageIndex - 1)].UpgradedValue;
    return GetDistanceBetween(current, previous);
  }

  // Sets the stat of `upgradeable` to `value`.
  virtual void ApplyValue(Upgradeable& upgradeable, T value) = 0;
  virtual T GetDistanceBetween(T a, T b) const = 0;
  virtual std::string FormatValue(T value) const = 0;

 protected:
  // The stage, or std::out_of_range naming the upgrade and the index: a table shorter than a
  // purchase count asks for a stage it does not have.
  const Stage& StageAt(int stageIndex) const {
    if (stageIndex < 0 || stageIndex >= UpgradeCount()) {
      throw std::out_of_range("Upgrade '" + UpgradeName + "' has no stage " + std::to_string(stageIndex) + " (it has " +
                              std::to_string(UpgradeCount()) + ")");
    }
    return upgradeStage[static_cast<size_t>(stageIndex)];
  }
};

}  // namespace Zephlark::Game::UpgradeSystem::Core
