#pragma once
// A damage door: its value, truncated to an integer, is added to the shooter's BasePower through
// the BasePower setter, which also re-levels the queued balls.

#include "game/doors/door_data.h"

namespace Zephlark::Game {

class DamageDoorData final : public DoorData {
 public:
  static constexpr const char* TypeName = "DamageDoorData";
  static constexpr const char* MenuName = "Door/DamageData";

  void GiveUpgrade(PlayerShooterController& shooter, float initialValue) const override;
};

}  // namespace Zephlark::Game
