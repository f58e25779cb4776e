#pragma once
// The six planes of a camera's view volume, for culling instances by their bounding spheres.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Frustum {
 public:
  // From a GL-style view-projection matrix (clip depth -1..1); planes face inwards, normalised.
  explicit Frustum(const glm::mat4& viewProjection);

  // False only when the sphere lies wholly outside one plane (a sphere near a corner may pass).
  bool Intersects(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : _planes) {
      if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
    }
    return true;
  }

 private:
  std::array<glm::vec4, 6> _planes;
};

}  // namespace Engine
