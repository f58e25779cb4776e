/*
 * Ray and overlap tests for oriented boxes and spheres, as pure functions without shared state.
 * The ray tests report the entry point only: a ray that starts inside misses, and on a miss the
 * distance and normal are left unwritten. They expect a direction of unit length, and box axes
 * must be perpendicular unit vectors because the transpose serves as the inverse rotation. In the
 * overlap tests touching counts as overlapping.
 */
#include "engine/physics/shape_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Engine {

bool RayIntersectsBox(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const OrientedBox& box,
                      float& distance, glm::vec3& normal) {
  // Slabs in the box's own frame.
  const glm::mat3 toLocal = glm::transpose(box.axes);
  const glm::vec3 o = toLocal * (origin - box.center);
  const glm::vec3 d = toLocal * direction;
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    // Dividing by a component this small could give infinity or NaN, so such a slab only checks
    // that the origin lies between its planes.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -h || o[i] > h) return false;  // parallel to this slab and outside it
      continue;
    }
    const float inv = 1.0f / d[i];
    float tNear = (-h - o[i]) * inv;
    float tFar = (h - o[i]) * inv;
    if (tNear > tFar) std::swap(tNear, tFar);
    if (tNear > tEnter) {
      tEnter = tNear;
      enterAxis = i;
      // The normal points back against the ray: from x = -5 along +x into a box of half extent 1
      // at the origin, tNear is 4, tFar is 6 and the normal is -x.
      enterSign = d[i] > 0 ? -1.0f : 1.0f;
    }
    if (tFar < tExit) tExit = tFar;
    // The ray has left one slab before entering another, so it misses the box.
    if (tEnter > tExit) return false;
  }
  // No entering slab (parallel to all three and inside) or entry behind the origin: it starts inside.
  if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
  distance = tEnter;
  normal = box.axes[enterAxis] * enterSign;
  return true;
}

bool RayIntersectsSphere(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         const glm::vec3& center, float radius, float& distance, glm::vec3& normal) {
  const glm::vec3 m = origin - center;
  const float c = glm::dot(m, m) - radius * radius;
  if (c < 0.0f) return false;  // starts inside
  const float b = glm::dot(m, direction);
  if (b > 0.0f) return false;  // outside and pointing away
  // Quadratic with its leading coefficient taken as 1, which holds for a unit direction. From 5
  // away, straight at a radius of 1: c = 24, b = -5, disc = 1 and t = 4.
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  // Rounding can push the root slightly below zero when the origin is on the surface.
  const float t = std::max(0.0f, -b - std::sqrt(disc));
  if (t > maxDistance) return false;
  distance = t;
  const glm::vec3 p = origin + direction * t - center;
  const float len = glm::length(p);
  // A sphere of radius zero can be hit at its very centre, where there is no direction to
  // normalize.
  normal = len > 0.0f ? p / len : -direction;
  return true;
}

bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
  // Separating axes: the three axes of each box and the nine cross products of their axes.
  constexpr float kEpsilon = 1e-6f;  // keeps near-parallel edge pairs from making a null axis separate
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kEpsilon;
    }
  }
  const glm::vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;
  // On each axis of a, the boxes are apart when the distance between centres exceeds the sum of
  // their projected half sizes.
  for (int i = 0; i < 3; ++i) {
    const float ra = ea[i];
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float rb = eb[j];
    // t is in a's frame, so it is projected onto b's axis through r.
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      // The cross product is not normalized: both sides scale with its length, so the comparison
      // still holds.
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

bool BoxOverlapsSphere(const OrientedBox& box, const glm::vec3& center, float radius) {
  const glm::vec3 p = glm::transpose(box.axes) * (center - box.center);
  // A centre inside the box is its own closest point, which gives distance zero and an overlap.
  const glm::vec3 closest = glm::clamp(p, -box.halfExtents, box.halfExtents);
  const glm::vec3 d = p - closest;
  return glm::dot(d, d) <= radius * radius;
}

bool SpheresOverlap(const glm::vec3& a, float radiusA, const glm::vec3& b, float radiusB) {
  const glm::vec3 d = b - a;
  const float r = radiusA + radiusB;
  return glm::dot(d, d) <= r * r;
}

}  // namespace Engine
