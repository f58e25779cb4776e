/*
 * Writes the value straight into BaseDistance, which the shooter reads when it next takes a ball
 * from its queue.
 */
#include "game/shooting/distance_upgrade.h"

#include "game/shooting/stat_upgrade_target.h"

namespace Zephlark::Game {

void DistanceUpgrade::ApplyValue(UpgradeSystem::Core::Upgradeable& upgradeable, float value) {
  if (PlayerShooterController* shooter = ShooterOf(upgradeable, *this)) {
    shooter->BaseDistance = value;
  }
}

}  // namespace Zephlark::Game
