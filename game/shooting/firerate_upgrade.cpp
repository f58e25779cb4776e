/*
 * Writes the value straight into BaseFireRate, which the shooting loop reads afresh before each
 * cool-down.
 */
#include "game/shooting/firerate_upgrade.h"

#include "game/shooting/stat_upgrade_target.h"

namespace Zephlark::Game {

void FirerateUpgrade::ApplyValue(UpgradeSystem::Core::Upgradeable& upgradeable, float value) {
  if (PlayerShooterController* shooter = ShooterOf(upgradeable, *this)) {
    shooter->BaseFireRate = value;
  }
}

}  // namespace Zephlark::Game
