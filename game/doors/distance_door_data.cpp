/*
 * Adds the raw internal value to BaseDistance, keeping its fraction and its sign.
 */
#include "game/doors/distance_door_data.h"

#include "game/shooting/player_shooter_controller.h"

namespace Zephlark::Game {

void DistanceDoorData::GiveUpgrade(PlayerShooterController& shooter, float initialValue) const {
  shooter.BaseDistance += initialValue;
}

}  // namespace Zephlark::Game
