#pragma once
// The stat upgrade of the shooter's distance: BaseDistance := the value (how far a thrown ball
// rolls). Other upgradeables get a warning.

#include <string_view>

#include "game/shooting/float_based_upgrade.h"
#include "game/shooting/upgrade_system_constants.h"

namespace Zephlark::Game {

class DistanceUpgrade : public UpgradeSystem::Core::FloatBasedUpgrade {
 public:
  static constexpr const char* TypeName = "DistanceUpgrade";
  static constexpr const char* MenuName = "UpgradeSystem/DistanceUpgrade";
  static constexpr const char* DefaultFileName = "DistanceUpgrade";
  static_assert(std::string_view(MenuName).starts_with(UpgradeSystem::Core::MenuPrefix));

  void ApplyValue(UpgradeSystem::Core::Upgradeable& upgradeable, float value) override;
};

}  // namespace Zephlark::Game
