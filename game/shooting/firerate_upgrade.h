#pragma once
// The stat upgrade of the shooter's fire rate: BaseFireRate := the value (the cool-down between
// throws follows from it). Other upgradeables get a warning.

#include <string_view>

#include "game/shooting/float_based_upgrade.h"
#include "game/shooting/upgrade_system_constants.h"

namespace Zephlark::Game {

class FirerateUpgrade : public UpgradeSystem::Core::FloatBasedUpgrade {
 public:
  static constexpr const char* TypeName = "FirerateUpgrade";
  static constexpr const char* MenuName = "UpgradeSystem/FirerateUpgrade";
  static constexpr const char* DefaultFileName = "FirerateUpgrade";
  static_assert(std::string_view(MenuName).starts_with(UpgradeSystem::Core::MenuPrefix));

  void ApplyValue(UpgradeSystem::Core::Upgradeable& upgradeable, float value) override;
};

}  // namespace Zephlark::Game
