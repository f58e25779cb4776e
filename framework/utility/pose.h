#pragma once
// A position and a rotation together (a spawn point, a camera mark), in world space unless said.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Zephlark::Orlimo {

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Zephlark::Orlimo
