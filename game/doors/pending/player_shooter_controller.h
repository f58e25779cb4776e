#pragma once
// Local stand-in for the character's shooter (game/shooting/player_shooter_controller.h on the
// shooting branch, not written yet): the three stats and the main money the doors change, with
// the same names. The BasePower setter of the real shooter also re-levels the queued balls.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "economy/upgrade_resource.h"

namespace Zephlark::Game {

class PlayerShooterController final : public Engine::Behaviour {
 public:
  Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource> mainResource;  // the main money
  float BaseFireRate = 0.0f;  // throws per second before the cool-down formula
  float BaseDistance = 0.0f;  // how far a thrown ball rolls

  PlayerShooterController();

  float BasePower() const { return _basePower; }
  void SetBasePower(float value);
  int FinalPower() const;

 private:
  float _basePower = 0.0f;
};

}  // namespace Zephlark::Game
