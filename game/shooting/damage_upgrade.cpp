#include "game/shooting/damage_upgrade.h"

#include <cmath>

#include "game/shooting/stat_upgrade_target.h"

namespace Zephlark::Game {

void DamageUpgrade::ApplyValue(UpgradeSystem::Core::Upgradeable& upgradeable, float value) {
  if (PlayerShooterController* shooter = ShooterOf(upgradeable, *this)) {
    shooter->SetBasePower(std::trunc(value));  // the setter also re-levels the queued balls
  }
}

}  // namespace Zephlark::Game
