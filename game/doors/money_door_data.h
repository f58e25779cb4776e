#pragma once
// A money door: its value is added to the amount of the shooter's main resource directly, with
// no change notification and no save.

#include "game/doors/door_data.h"

namespace Zephlark::Game {

class MoneyDoorData final : public DoorData {
 public:
  static constexpr const char* TypeName = "MoneyDoorData";
  static constexpr const char* MenuName = "Door/MoneyGate";

  void GiveUpgrade(PlayerShooterController& shooter, float initialValue) const override;
};

}  // namespace Zephlark::Game
