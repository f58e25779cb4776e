#pragma once
// A named camera view of the level's camera rig (one per animator state), and the pose a camera
// takes from it. A view is placed in the space of the rig's parent (the level), or, with a
// `follow` target, as an offset from that target's position in world axes.

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace Zephlark::Game {

// Where a camera looks from: a world position, a world rotation and a vertical field of view.
struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
};

struct CameraView {
  // The animator state (camera name) this view belongs to.
  std::string name;
  glm::vec3 position{0.0f};
  // Degrees, applied as the transforms apply them (yaw, then pitch, then roll).
  glm::vec3 eulerAngles{0.0f};
  float fieldOfView = 60.0f;
  // How long the switch into this view takes, in seconds of game time; 0 cuts.
  float blendSeconds = 1.0f;
  // When set, the view moves with this transform (the running character).
  Engine::Handle<Engine::Transform> follow;

  // The pose of this view now; `space` is the rig's parent (nullptr for world space).
  CameraPose Pose(const Engine::Transform* space) const;
};

// The pose between `from` (t = 0) and `to` (t = 1), eased in and out.
CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float t);

}  // namespace Zephlark::Game
