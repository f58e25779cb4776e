#pragma once
// What the character does with what it touches: interactables are told first, then obstacles,
// which also knock the character back 4 units along z over half a second. The two touch-handler
// components of the character share this behaviour (either one may sit on the character).

#include "engine/core/component.h"

namespace Engine {
class Collider;
}

namespace Zephlark::Game {

class PlayerTouchHandler : public Engine::Behaviour {
 public:
  static constexpr float KnockBackDistance = 4.0f;   // world units back along z
  static constexpr float KnockBackDuration = 0.5f;   // seconds, eased OutQuad

  // OnInteract on the first IInteractable of the collider's object, if any.
  void Interact(Engine::Collider& other);
  // OnCollide on the first ICollideable of the collider's object, if any, then a knock-back.
  void Collide(Engine::Collider& other);
  // Tweens the character's world z to its current z - 4 over 0.5 s; the runner keeps moving it
  // meanwhile, so the tween pulls against the run.
  void KnockBack();

  void OnTriggerEntered(Engine::Collider& other) override;

 protected:
  PlayerTouchHandler() { SetFrameMoments(Engine::FrameMoment::None); }
};

}  // namespace Zephlark::Game
