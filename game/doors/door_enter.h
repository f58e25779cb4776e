#pragma once
// The mouth of a door lane: when the character enters this trigger, its steering is clamped
// between the world x of the left and right markers (LimitPlatformEvent).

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

  DoorEnter() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Zephlark::Game
