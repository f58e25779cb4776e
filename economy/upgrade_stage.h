#pragma once
// One stage of an upgrade: the upgrade's values there and the price of reaching it. The framework
// uses it with float arrays, whose first number is the main value.

namespace Zephlark::Orlimo::UpgradeSystem {

template <class T>
struct UpgradeStage {
  T UpgradedValue{};
  float Price = 0.0f;
};

}  // namespace Zephlark::Orlimo::UpgradeSystem
