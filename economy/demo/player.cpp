/*
 * Turns the player toward a direction at a limited rate and drives it along its new heading. The
 * frame time scales both the turn and the move, so MoveInDirection is meant to be called once a
 * frame.
 */
#include "economy/demo/player.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Zephlark::Orlimo::UpgradeSystem::Demo {

float Player::Size() const { return transform().localScale().x; }

void Player::SetSize(float size) { transform().SetLocalScale(glm::vec3(size)); }

void Player::MoveInDirection(const glm::vec3& direction) {
  Engine::Transform& t = transform();
  const float dt = world().time().deltaTime();
  // A direction of almost no length has no heading and cannot be normalized, so the rotation is
  // left as it is.
  if (glm::length(direction) > 1e-5f) {
    // Forward is +z: the look rotation with a left-handed basis keeps +z as forward.
    const glm::quat target = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
    const glm::quat current = t.rotation();
    const float angle = glm::degrees(glm::angle(glm::inverse(current) * target));
    const float maxTurn = std::max(_angularSpeed, 0.0f) * dt;
    // At 90 degrees a second and 1/60 s the limit is 1.5 degrees: a target 45 degrees away is
    // approached by 1.5/45 of the way, one 1 degree away is taken at once.
    if (angle <= maxTurn || angle < 1e-4f) {
      t.SetRotation(target);
    } else {
      t.SetRotation(glm::slerp(current, target, maxTurn / angle));
    }
  }
  // Uses the rotation just set, so the step follows the new heading.
  t.Translate(t.forward() * (_speed * dt));
}

}  // namespace Zephlark::Orlimo::UpgradeSystem::Demo
