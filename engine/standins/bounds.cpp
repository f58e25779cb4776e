/*
 * Box arithmetic on a centre and half sizes: growing goes through the min and max corners and
 * back, while the ray test and the transform work axis by axis.
 */
#include "engine/standins/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

bool Bounds::Contains(const glm::vec3& p) const {
  glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// A default box is a point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(const Bounds& other) { *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }

void Bounds::Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
  // Slab test; an axis the ray runs parallel to must already hold the origin.
  float tNear = 0.0f;
  float tFar = std::numeric_limits<float>::infinity();
  glm::vec3 lo = min(), hi = max();
  for (int axis = 0; axis < 3; ++axis) {
    float o = ray.origin[axis], d = ray.direction[axis];
    if (std::fabs(d) < 1e-8f) {
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    // For a box from -1 to 1 and a ray from x = -3 along +x, these are 2 and 4, so the entry
    // distance is 2.
    float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tNear = std::max(tNear, t1);
    tFar = std::min(tFar, t2);
    // As tNear starts at 0, this also rejects a box wholly behind the origin.
    if (tNear > tFar) return false;
  }
  if (distance) *distance = tNear;
  return true;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  // The new half sizes are the absolute matrix applied to the old ones.
  glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
  glm::vec3 e{0.0f};
  for (int row = 0; row < 3; ++row) {
    // glm indexes the column first. Turning a unit half-size box 45 degrees about z gives 0.707 +
    // 0.707 = 1.414 in x.
    for (int col = 0; col < 3; ++col) e[row] += std::fabs(m[col][row]) * extents[col];
  }
  Bounds out;
  out.center = c;
  out.extents = e;
  return out;
}

}  // namespace Engine
