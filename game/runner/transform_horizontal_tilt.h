#pragma once
// Turns its object about the world up axis towards the direction it travels in (the character's
// visual leaning into a sideways move). Small turns count as going straight, a turn once shown is
// held for at least minTiltDuration, and the shown angle eases towards its target.

#include <limits>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace Zephlark::Game {

class TransformHorizontalTilt final : public Engine::Behaviour {
 public:
  // Moves shorter than this in one evaluated frame count as going straight on.
  static constexpr float MinMovement = 0.01f;

  float minTilt = 0.0f;           // degrees, 0 … 180: turns below this count as straight
  float maxTilt = 30.0f;          // degrees, 0 … 180: the largest turn shown
  float angularLerpSpeed = 4.0f;  // approach rate of the shown angle, per second
  float minTiltDuration = 0.5f;   // seconds: shortest time a turn is held

  TransformHorizontalTilt() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // The shown yaw in degrees (positive towards +x), and the target of the last evaluated frame.
  float angle() const { return _angle; }
  float targetAngle() const { return _targetAngle; }
  bool tilted() const { return _tilted; }

  // The signed angle in degrees from world forward to `direction`, about world up.
  static float SignedAngleFromForward(const glm::vec3& direction);

  void OnCreated() override;
  void OnFrame() override;

 private:
  glm::vec3 _pos{0.0f};
  float _angle = 0.0f;
  float _targetAngle = 0.0f;
  bool _tilted = false;
  float _lastTiltedTime = std::numeric_limits<float>::lowest();
};

}  // namespace Zephlark::Game
