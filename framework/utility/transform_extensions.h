#pragma once
// Transform edits of the framework: one coordinate of the local or world position, a whole pose,
// a coordinate moved towards zero, interpolation towards a target (a fraction t of the way, t
// clamped to [0, 1]) and resetting the position and rotation. Same namespace as extensions.h.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "framework/utility/pose.h"

namespace Engine {
class Transform;
}

namespace Zephlark::Orlimo::Extensions {

// One coordinate of the local position replaced.
void SetLocalPosX(Engine::Transform& transform, float x);
void SetLocalPosY(Engine::Transform& transform, float y);
void SetLocalPosZ(Engine::Transform& transform, float z);
// One coordinate of the world position replaced (the local position follows).
void SetWorldPosX(Engine::Transform& transform, float x);
void SetWorldPosY(Engine::Transform& transform, float y);
void SetWorldPosZ(Engine::Transform& transform, float z);

// World position and rotation from the pose.
void SetPose(Engine::Transform& transform, const Pose& pose);

// MoveTowardsZero applied to one local coordinate: it moves by `delta` and never crosses 0.
void MoveLocalXTowardsZero(Engine::Transform& transform, float delta);
void MoveLocalYTowardsZero(Engine::Transform& transform, float delta);
void MoveLocalZTowardsZero(Engine::Transform& transform, float delta);

// Moves the world position, local position or local scale to current + t * (target - current),
// t clamped to [0, 1] (not-a-number counts as 0), and returns the value set.
glm::vec3 LerpPosition(Engine::Transform& transform, glm::vec3 target, float t);
glm::vec3 LerpLocalPosition(Engine::Transform& transform, glm::vec3 target, float t);
glm::vec3 LerpLocalScale(Engine::Transform& transform, glm::vec3 target, float t);
// Turns the world or local rotation along the shorter arc towards the target by the fraction t
// (clamped as above), and returns the rotation set.
glm::quat SlerpRotation(Engine::Transform& transform, glm::quat target, float t);
glm::quat SlerpLocalRotation(Engine::Transform& transform, glm::quat target, float t);

// Position zero and rotation identity in world space (the local values compensate for the
// parent) or in the parent's space.
void ResetWorldPosRot(Engine::Transform& transform);
void ResetLocalPosRot(Engine::Transform& transform);

}  // namespace Zephlark::Orlimo::Extensions
