#pragma once
// The shop demo's player: an object that turns toward a direction and drives forward, with the
// speeds and size the demo's upgrades set.

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace Zephlark::Orlimo::UpgradeSystem::Demo {

class Player : public Engine::Behaviour {
 public:
  Player() { SetFrameMoments(Engine::FrameMoment::None); }

  // Units per second forward.
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }
  // Degrees per second the player turns at most.
  float AngularSpeed() const { return _angularSpeed; }
  void SetAngularSpeed(float angularSpeed) { _angularSpeed = angularSpeed; }
  // A uniform local scale.
  float Size() const;
  void SetSize(float size);

  // Turns toward `direction` by at most AngularSpeed x frame time degrees, then moves forward by
  // Speed x frame time. A zero direction only moves forward.
  void MoveInDirection(const glm::vec3& direction);

 private:
  float _speed = 0.0f;
  float _angularSpeed = 0.0f;
};

}  // namespace Zephlark::Orlimo::UpgradeSystem::Demo
