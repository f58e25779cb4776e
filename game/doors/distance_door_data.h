#pragma once
// A distance door: its value is added to the shooter's BaseDistance.

#include "game/doors/door_data.h"

namespace Zephlark::Game {

class DistanceDoorData final : public DoorData {
 public:
  static constexpr const char* TypeName = "DistanceDoorData";
  static constexpr const char* MenuName = "Door/DistanceData";

  void GiveUpgrade(PlayerShooterController& shooter, float initialValue) const override;
};

}  // namespace Zephlark::Game
