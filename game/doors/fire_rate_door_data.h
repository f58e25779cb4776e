#pragma once
// A fire-rate door: its value is added to the shooter's BaseFireRate.

#include "game/doors/door_data.h"

namespace Zephlark::Game {

class FireRateDoorData final : public DoorData {
 public:
  static constexpr const char* TypeName = "FireRateDoorData";
  static constexpr const char* MenuName = "Door/FireRate";

  void GiveUpgrade(PlayerShooterController& shooter, float initialValue) const override;
};

}  // namespace Zephlark::Game
