#pragma once
// An axis-aligned box in world space: what a collider covers, for quick tests and for placing
// things on top of other things (a hole's centre, a platform's edge).

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size on each axis

  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  // Points on the surface count as inside.
  bool Contains(const glm::vec3& p) const {
    glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& o) const {
    glm::vec3 d = glm::abs(o.center - center);
    glm::vec3 e = o.extents + extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
};

}  // namespace Engine
