/*
 * Every helper here follows one path: read the current value from the transform, compute the new
 * one, and write it back through the setter of the same space, so a local read is paired with a
 * local write and a world read with a world write. Nothing is kept between calls. An interpolation
 * therefore starts from where the transform is now, not from where a motion began: two calls with
 * t = 0.5 cover 0.75 of the way.
 */
#include "framework/utility/transform_extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "framework/utility/extensions.h"

namespace Zephlark::Orlimo::Extensions {

namespace {

// NaN has to be caught first, because it compares false with both bounds and std::clamp would hand
// it back.
float Clamp01(float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); }

// Clamping here keeps the callers from overshooting: from 1 to 5, t = 0.25 gives 2, and t = 2
// gives 5 rather than 9.
glm::vec3 Lerp(glm::vec3 current, glm::vec3 target, float t) { return current + Clamp01(t) * (target - current); }

}  // namespace

void SetLocalPosX(Engine::Transform& transform, float x) { transform.SetLocalPosition(WithX(transform.localPosition(), x)); }
void SetLocalPosY(Engine::Transform& transform, float y) { transform.SetLocalPosition(WithY(transform.localPosition(), y)); }
void SetLocalPosZ(Engine::Transform& transform, float z) { transform.SetLocalPosition(WithZ(transform.localPosition(), z)); }
// Under a turned parent, changing one world coordinate can change several local ones, so the other
// two are taken from the world position.
void SetWorldPosX(Engine::Transform& transform, float x) { transform.SetPosition(WithX(transform.position(), x)); }
void SetWorldPosY(Engine::Transform& transform, float y) { transform.SetPosition(WithY(transform.position(), y)); }
void SetWorldPosZ(Engine::Transform& transform, float z) { transform.SetPosition(WithZ(transform.position(), z)); }

void SetPose(Engine::Transform& transform, const Pose& pose) {
  transform.SetPositionAndRotation(pose.position, pose.rotation);
}

void MoveLocalXTowardsZero(Engine::Transform& transform, float delta) {
  const glm::vec3 p = transform.localPosition();
  transform.SetLocalPosition(WithX(p, MoveTowardsZero(p.x, delta)));
}
void MoveLocalYTowardsZero(Engine::Transform& transform, float delta) {
  const glm::vec3 p = transform.localPosition();
  transform.SetLocalPosition(WithY(p, MoveTowardsZero(p.y, delta)));
}
void MoveLocalZTowardsZero(Engine::Transform& transform, float delta) {
  const glm::vec3 p = transform.localPosition();
  transform.SetLocalPosition(WithZ(p, MoveTowardsZero(p.z, delta)));
}

glm::vec3 LerpPosition(Engine::Transform& transform, glm::vec3 target, float t) {
  // The returned value is the computed one, not a read back from the transform.
  const glm::vec3 value = Lerp(transform.position(), target, t);
  transform.SetPosition(value);
  return value;
}
glm::vec3 LerpLocalPosition(Engine::Transform& transform, glm::vec3 target, float t) {
  const glm::vec3 value = Lerp(transform.localPosition(), target, t);
  transform.SetLocalPosition(value);
  return value;
}
glm::vec3 LerpLocalScale(Engine::Transform& transform, glm::vec3 target, float t) {
  const glm::vec3 value = Lerp(transform.localScale(), target, t);
  transform.SetLocalScale(value);
  return value;
}

// Outside [0, 1] glm::slerp would carry on past the ends, so t is clamped first: 0 to 90 degrees
// with t = 3 stops at 90.
glm::quat SlerpRotation(Engine::Transform& transform, glm::quat target, float t) {
  // glm's slerp takes the shorter arc (it flips the target when the dot product is negative).
  const glm::quat value = glm::slerp(transform.rotation(), target, Clamp01(t));
  transform.SetRotation(value);
  return value;
}
glm::quat SlerpLocalRotation(Engine::Transform& transform, glm::quat target, float t) {
  const glm::quat value = glm::slerp(transform.localRotation(), target, Clamp01(t));
  transform.SetLocalRotation(value);
  return value;
}

void ResetWorldPosRot(Engine::Transform& transform) {
  // The glm::quat constructor takes w first, so these numbers are the identity.
  transform.SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
void ResetLocalPosRot(Engine::Transform& transform) {
  transform.SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace Zephlark::Orlimo::Extensions
