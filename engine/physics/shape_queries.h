#pragma once
// Exact ray and overlap tests between boxes and spheres. The physics world's queries find
// candidates in Bullet's broadphase and decide with these, so results have no collision margins.

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// A box in world space: centre, unit axes as the matrix columns, half extents along them.
struct OrientedBox {
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};
  glm::vec3 halfExtents{0.0f};
};

// A ray (unit direction) against a shape. On a hit within maxDistance, sets the distance to the
// entry point and the outward normal there. A ray that starts inside the shape does not hit it;
// one that starts on its surface and goes in hits at distance 0.
bool RayIntersectsBox(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const OrientedBox& box,
                      float& distance, glm::vec3& normal);
bool RayIntersectsSphere(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         const glm::vec3& center, float radius, float& distance, glm::vec3& normal);

// Overlap tests; shapes that only touch overlap.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);
bool BoxOverlapsSphere(const OrientedBox& box, const glm::vec3& center, float radius);
bool SpheresOverlap(const glm::vec3& a, float radiusA, const glm::vec3& b, float radiusB);

}  // namespace Engine
