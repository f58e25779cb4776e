#include "game/doors/money_door_data.h"

#include "economy/upgrade_resource.h"
#include "game/shooting/player_shooter_controller.h"

namespace Zephlark::Game {

void MoneyDoorData::GiveUpgrade(PlayerShooterController& shooter, float initialValue) const {
  // Straight into the amount: the level's money is announced and saved by whoever saves it later.
  if (Orlimo::UpgradeSystem::UpgradeResource* resource = shooter.mainResource.Get()) resource->value += initialValue;
}

}  // namespace Zephlark::Game
