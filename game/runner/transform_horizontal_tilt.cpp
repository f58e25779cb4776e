/*
 * Derives a yaw from how far the object moved since the last evaluated frame and eases the shown
 * rotation towards it. OnCreated sets the starting position, and OnFrame measures from it, picks a
 * target angle and moves the reference position on, except while a finished turn is being held.
 */
#include "game/runner/transform_horizontal_tilt.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Zephlark::Game {
namespace {

constexpr glm::vec3 Forward(0.0f, 0.0f, 1.0f);
constexpr glm::vec3 Up(0.0f, 1.0f, 0.0f);
constexpr float RadiansToDegrees = 57.29578f;

}  // namespace

float TransformHorizontalTilt::SignedAngleFromForward(const glm::vec3& direction) {
  const float lengths = glm::length(Forward) * glm::length(direction);
  float unsignedAngle = 0.0f;
  // A zero vector has no direction and yields 0 instead of a division by zero. The clamp keeps
  // rounding from pushing the cosine past 1, where acos returns NaN.
  if (lengths >= 1e-15f) {
    unsignedAngle = std::acos(std::clamp(glm::dot(Forward, direction) / lengths, -1.0f, 1.0f)) * RadiansToDegrees;
  }
  // The up part of this cross product equals direction.x, so moves towards +x give positive
  // angles.
  return glm::dot(Up, glm::cross(Forward, direction)) >= 0.0f ? unsignedAngle : -unsignedAngle;
}

void TransformHorizontalTilt::OnCreated() { _pos = transform().position(); }

void TransformHorizontalTilt::OnFrame() {
  Engine::Transform& t = transform();
  const glm::vec3 position = t.position();
  const glm::vec3 movement = position - _pos;
  const float length = glm::length(movement);
  const glm::vec3 direction = length < MinMovement ? Forward : movement / length;
  const float angle = SignedAngleFromForward(direction);
  const float now = world().time().time();

  // With minTilt at 0 this is never true, so going straight also takes the else branch, with a
  // target of 0.
  if (std::fabs(angle) < minTilt) {
    // A turn just shown is held: this frame is skipped, and the next one measures the movement
    // since the last evaluated frame.
    if (now - _lastTiltedTime <= minTiltDuration) return;
    _tilted = false;
    _targetAngle = 0.0f;
  } else {
    if (!_tilted) {
      _tilted = true;
      // Stamped only when a turn begins, so the hold counts from its start: a turn that lasted
      // longer than minTiltDuration is released at once.
      _lastTiltedTime = now;
    }
    _targetAngle = std::clamp(angle, -maxTilt, maxTilt);
  }

  _pos = position;
  // At a rate of 4 and 1/60 s, a step covers 1/15 of the gap, so 0 moves to 2 on the way to 30.
  // The clamp stops a long frame from overshooting the target.
  _angle += (_targetAngle - _angle) * std::clamp(angularLerpSpeed * world().time().deltaTime(), 0.0f, 1.0f);
  t.SetRotation(glm::angleAxis(glm::radians(_angle), Up));
}

}  // namespace Zephlark::Game
