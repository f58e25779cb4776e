#pragma once
// A stat upgrade: a configuration asset with a table of stages that the player buys one by one
// between levels. The purchase count of a persistent upgrade is kept in the preference store under
// its UpgradeName; the stat's value is applied to an Upgradeable (the shooter).

#include <string>

#include "engine/assets/asset_reader.h"
#include "framework/core/configuration_asset.h"

namespace Zephlark::Game::UpgradeSystem::Core {

class Upgradeable;

class Upgrade : public Orlimo::ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "Upgrade";

  // Sprite name of the button's icon.
  std::string UpgradeIcon;
  // Display name, and the preference key of the purchase count.
  std::string UpgradeName;
  // Whether the purchase count survives the upgradeable (and restarts), in the preference store.
  bool PersistentBetweenLevels = false;

  // UpgradeName must not be empty: it is the key the purchases are stored under.
  void Read(Engine::AssetReader& reader) override;

  // The number of stages.
  virtual int UpgradeCount() const = 0;
  // The price of buying stage `stageIndex` (the (stageIndex + 1)-th purchase).
  virtual float GetPrice(int stageIndex) const = 0;
  // Sets the stat to the value of stage `stageIndex`.
  virtual void ApplyUpgrade(Upgradeable& upgradeable, int stageIndex) = 0;
  // Sets the stat to its value before any purchase.
  virtual void ApplyInitialValue(Upgradeable& upgradeable) = 0;
  // The text of how much stage `stageIndex` adds to the one before it.
  virtual std::string GetIncreaseAmountString(int stageIndex) const = 0;
  // Runs after the upgrade has been applied at start.
  virtual void Init() {}
};

}  // namespace Zephlark::Game::UpgradeSystem::Core
