#pragma once
// The mouth of a door lane: when the character enters this trigger, its steering is clamped
// between the world x of the left and right markers (LimitPlatformEvent). With a claim width the
// lane also takes a character arriving on its edge into it.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class Transform;
}

namespace Zephlark::Game {

class DoorEnter final : public Engine::Behaviour {
 public:
  Engine::Handle<Engine::Transform> left;   // marker of the lane's left edge
  Engine::Handle<Engine::Transform> right;  // marker of the lane's right edge
  // Half the width of the door's own stretch of track, from this trigger's x. A character whose
  // centre is in [x - claimHalfWidth, x + claimHalfWidth) belongs to this lane and is steered into
  // it at once; one outside it belongs to the neighbouring door, so a character running on the
  // line between two doors passes exactly one. 0: every character entering is limited, none is
  // moved.
  float claimHalfWidth = 0.0f;

  DoorEnter() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Zephlark::Game
