#pragma once
// A recorded pose of a transform: position, rotation and scale. Taken from a transform in world
// or local space, compared (approximately with == and exactly with Equals), interpolated and
// applied back. Scale is applied to the local scale whatever space it was taken in.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "framework/utility/space.h"

namespace Engine {
class Transform;
}

namespace Zephlark::Orlimo {

struct Snapshot {
  // World or local position, as taken.
  glm::vec3 Position{0.0f};
  // World or local rotation, as taken.
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The local scale, or the overall world scale when taken in world space.
  glm::vec3 Scale{1.0f};

  // The identity pose at the origin.
  Snapshot() = default;
  Snapshot(glm::vec3 position, glm::quat rotation, glm::vec3 scale)
      : Position(position), Rotation(rotation), Scale(scale) {}
  // Each part in its own space; a space other than World or Self throws ArgumentOutOfRangeError
  // naming "positionGetSpace", "rotationGetSpace" or "scaleGetSpace".
  Snapshot(const Engine::Transform& transform, Space positionGetSpace, Space rotationGetSpace, Space scaleGetSpace);
  // Position and rotation in `getSpace`; the scale locally when getLocalScale, else in `getSpace`.
  Snapshot(const Engine::Transform& transform, Space getSpace, bool getLocalScale);

  // a + (b - a) * t for position and scale and the spherical interpolation of the rotations,
  // t clamped to [0, 1].
  static Snapshot Lerp(const Snapshot& a, const Snapshot& b, float t);
  Snapshot LerpTowards(const Snapshot& other, float t) const { return Lerp(*this, other, t); }

  Snapshot WithPosition(glm::vec3 position) const { return {position, Rotation, Scale}; }
  Snapshot WithRotation(glm::quat rotation) const { return {Position, rotation, Scale}; }
  Snapshot WithScale(glm::vec3 scale) const { return {Position, Rotation, scale}; }

  // Writes the selected parts, position first; the scale always to the local scale. A bad space
  // throws ArgumentOutOfRangeError ("setSpace", "positionSetSpace", "rotationSetSpace").
  void SetTransform(Engine::Transform& transform, Space setSpace, bool setPosition = true, bool setRotation = true,
                    bool setLocalScale = true) const;
  void SetTransform(Engine::Transform& transform, bool setPosition, Space positionSetSpace, bool setRotation,
                    Space rotationSetSpace, bool setLocalScale) const;
  void SetTransformPosition(Engine::Transform& transform, Space setSpace) const;
  void SetTransformRotation(Engine::Transform& transform, Space setSpace) const;
  void SetTransformLocalScale(Engine::Transform& transform) const;

  // Positions and scales within a squared distance of 1e-10 and rotations whose dot product is
  // above 0.999999 (so q and -q differ).
  bool ApproxEquals(const Snapshot& other) const;
  // Every component equal; rotation components compare so that NaN equals NaN.
  bool Equals(const Snapshot& other) const;
  bool operator==(const Snapshot& other) const { return ApproxEquals(other); }
  bool operator!=(const Snapshot& other) const { return !ApproxEquals(other); }
  // Consistent with Equals: ((h(P) * 397) ^ h(R)) * 397 ^ h(S) in wrapping 32-bit arithmetic.
  int32_t GetHashCode() const;

  // "Snapshot[ P: (x, y, z) | R: (x, y, z, w) | S: (x, y, z) ]", every number written with
  // `format` (one decimal, "F1", when empty), always with "." as the decimal point.
  std::string ToString() const { return ToString({}); }
  std::string ToString(std::string_view format) const;
  Snapshot Clone() const { return *this; }
};

}  // namespace Zephlark::Orlimo

template <>
struct std::hash<Zephlark::Orlimo::Snapshot> {
  size_t operator()(const Zephlark::Orlimo::Snapshot& s) const noexcept {
    return static_cast<size_t>(static_cast<uint32_t>(s.GetHashCode()));
  }
};
