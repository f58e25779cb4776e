#include "game/doors/damage_door_data.h"

#include "game/shooting/player_shooter_controller.h"

namespace Zephlark::Game {

void DamageDoorData::GiveUpgrade(PlayerShooterController& shooter, float initialValue) const {
  // Truncated toward zero: 2.9 adds 2, -1.5 takes 1 away.
  const int whole = static_cast<int>(initialValue);
  shooter.SetBasePower(static_cast<float>(whole) + shooter.BasePower());
}

}  // namespace Zephlark::Game
