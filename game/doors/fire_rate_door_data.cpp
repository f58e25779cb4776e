/*
 * Adds the door's value to the shooter's base fire rate exactly as given, so a negative value
 * lowers it.
 */
#include "game/doors/fire_rate_door_data.h"

#include "game/shooting/player_shooter_controller.h"

namespace Zephlark::Game {

void FireRateDoorData::GiveUpgrade(PlayerShooterController& shooter, float initialValue) const {
  shooter.BaseFireRate += initialValue;
}

}  // namespace Zephlark::Game
