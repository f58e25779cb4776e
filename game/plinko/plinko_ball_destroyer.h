#pragma once
// A catcher on the board: takes every board ball that reaches it (the ones no sack caught) and
// pays a tenth of its power into the plinko manager's collected money.

#include "engine/core/component.h"

namespace Zephlark::Game {

class PlinkoBallDestroyer final : public Engine::Behaviour {
 public:
  static constexpr float Multiplier = 0.1f;

  PlinkoBallDestroyer() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Zephlark::Game
