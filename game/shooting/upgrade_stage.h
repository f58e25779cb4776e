#pragma once
// One stage of a stat upgrade: the stat's value once the stage is bought, and its price.

namespace Zephlark::Game::UpgradeSystem::Core {

template <class T>
struct UpgradeStage {
  T UpgradedValue{};
  float Price = 0.0f;

  UpgradeStage() = default;
  UpgradeStage(T upgradedValue, float price) : UpgradedValue(upgradedValue), Price(price) {}
  bool operator==(const UpgradeStage&) const = default;
};

}  // namespace Zephlark::Game::UpgradeSystem::Core
