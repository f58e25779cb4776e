#pragma once
// The stat upgrade of the shooter's damage: BasePower := the value truncated to a whole number,
// through its setter, which also re-levels the queued balls. Other upgradeables get a warning.

#include <string_view>

#include "game/shooting/float_based_upgrade.h"
#include "game/shooting/upgrade_system_constants.h"

namespace Zephlark::Game {

class DamageUpgrade : public UpgradeSystem::Core::FloatBasedUpgrade {
 public:
  static constexpr const char* TypeName = "DamageUpgrade";
  static constexpr const char* MenuName = "UpgradeSystem/DamageUpgrade";
  static constexpr const char* DefaultFileName = "DamageUpgrade";
  static_assert(std::string_view(MenuName).starts_with(UpgradeSystem::Core::MenuPrefix));

  void ApplyValue(UpgradeSystem::Core::Upgradeable& upgradeable, float value) override;
};

}  // namespace Zephlark::Game
