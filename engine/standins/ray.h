#pragma once
// A half-line in world space: what a camera casts through a screen point.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  Ray() = default;
  // The direction is normalised; a zero direction becomes +z.
  Ray(const glm::vec3& from, const glm::vec3& towards) : origin(from) {
    float length = glm::length(towards);
    direction = length > 0.0f ? towards / length : glm::vec3(0, 0, 1);
  }
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
