#pragma once
// The shooter a stat upgrade applies to: the upgradeable itself when it is the shooter, else
// nullptr with a warning naming the upgrade (the stat has nowhere to go).

#include "engine/core/world.h"
#include "game/shooting/player_shooter_controller.h"
#include "game/shooting/upgrade.h"

namespace Zephlark::Game {

inline PlayerShooterController* ShooterOf(UpgradeSystem::Core::Upgradeable& upgradeable,
                                          const UpgradeSystem::Core::Upgrade& upgrade) {
  if (auto* shooter = dynamic_cast<PlayerShooterController*>(&upgradeable)) return shooter;
  upgradeable.world().log().Warning("Upgrade '" + upgrade.UpgradeName + "' applies to the shooter only; '" +
                                    upgradeable.name() + "' is not one");
  return nullptr;
}

}  // namespace Zephlark::Game
