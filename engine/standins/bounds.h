#pragma once
// An axis-aligned box in world space (renderer bounds, pick boxes), with a ray test.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/standins/ray.h"

namespace Engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size on each axis

  Bounds() = default;
  Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return {(min + max) * 0.5f, max - min}; }

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }

  bool Contains(const glm::vec3& point) const;
  // Grows the box to hold the other box / the point.
  void Encapsulate(const Bounds& other);
  void Encapsulate(const glm::vec3& point);
  // Whether the ray meets the box; `distance` gets the distance along the ray to the entry point
  // (0 when the ray starts inside).
  bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
  // The axis-aligned box around this box carried through a transform.
  Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace Engine
