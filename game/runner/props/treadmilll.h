#pragma once
// A moving walkway (the class name has three l's, as content knows it). While the character is in
// its trigger, the character is carried along its own forward axis at treadmillSpeed on top of
// its running speed; a negative speed holds it back.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class Transform;
}

namespace Zephlark::Game {

class Treadmilll final : public Engine::Behaviour {
 public:
  float treadmillSpeed = 5.0f;                        // world units per second
  Engine::Handle<Engine::Transform> playerTransform;  // the character while it is on
  bool isOnTreadmill = false;

  Treadmilll() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnTriggerEntered(Engine::Collider& other) override;
  void OnTriggerExited(Engine::Collider& other) override;
  void OnFrame() override;
};

}  // namespace Zephlark::Game
