#pragma once
// A bullet of the ShootManager. It vanishes when it touches anything interactable (pickups, gates,
// sealers, finish lines) and does nothing to what it touched; anything else it flies through. The
// bullet template gives it a trigger on a kinematic body, so it meets the track's static triggers.

#include "engine/core/component.h"

namespace Zephlark::Game {

class Bullet final : public Engine::Behaviour {
 public:
  Bullet() { SetFrameMoments(Engine::FrameMoment::None); }

  // Destroys the bullet's object (at the end of the frame) when the object of `other` has an
  // IInteractable.
  void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Zephlark::Game
