/*
 * Turns a view's settings into a world pose and mixes two poses. Pose prefers the follow target,
 * then the given space, then plain world coordinates.
 */
#include "game/flow/camera_view.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace Zephlark::Game {

namespace {
// The rightmost factor acts first, so in fixed axes the roll is applied before pitch and yaw.
glm::quat EulerToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
}  // namespace

CameraPose CameraView::Pose(const Engine::Transform* space) const {
  CameraPose pose;
  pose.fieldOfView = fieldOfView;
  const glm::quat local = EulerToQuat(eulerAngles);
  if (const Engine::Transform* target = follow.Get()) {
    // Only the target's position counts; its turning does not swing the offset.
    pose.position = target->position() + position;
    pose.rotation = local;
  } else if (space) {
    pose.position = space->TransformPoint(position);
    pose.rotation = space->rotation() * local;
  } else {
    pose.position = position;
    pose.rotation = local;
  }
  return pose;
}

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Smoothstep: t = 0.25 gives 0.0625 * 2.5 = 0.15625, a slow start.
  const float eased = t * t * (3.0f - 2.0f * t);
  CameraPose pose;
  pose.position = from.position + (to.position - from.position) * eased;
  pose.rotation = glm::slerp(from.rotation, to.rotation, eased);
  pose.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * eased;
  return pose;
}

}  // namespace Zephlark::Game
