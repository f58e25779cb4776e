/*
 * Copies a transform's position, rotation and scale into a value that can be blended, compared,
 * hashed, printed and written back to a transform. Reading picks world or local space for each
 * part, and the snapshot does not record which, so the caller must choose a fitting space when
 * writing. Scale can be read in either space but is written only as local scale. Space arguments
 * are checked before a transform is read or written. Equals and GetHashCode belong together: a
 * change to what counts as equal must be matched in the hash.
 */
#include "framework/utility/snapshot.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo {

namespace {

// Compared with squared distances, so it stands for a distance of about 0.00001.
constexpr float SqrEpsilon = 9.9999994e-11f;
// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// allows about 0.16 degrees.
constexpr float DotThreshold = 0.999999f;

// In this and the next two helpers anything but World reads the local value, which is why the
// callers check the space first.
glm::vec3 PositionIn(const Engine::Transform& t, Space space) {
  return space == Space::World ? t.position() : t.localPosition();
}
glm::quat RotationIn(const Engine::Transform& t, Space space) {
  return space == Space::World ? t.rotation() : t.localRotation();
}
glm::vec3 ScaleIn(const Engine::Transform& t, Space space) {
  return space == Space::World ? t.lossyScale() : t.localScale();
}

float SqrDistance(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

// A float's hash: its bits, with +0 and -0 alike and every NaN alike, so equal values hash equal.
int32_t FloatHash(float f) {
  uint32_t bits = std::bit_cast<uint32_t>(f);
  // Zero of either sign (bits - 1 wraps to all ones in the low 31 bits) and NaN keep only their
  // exponent bits: 0 and 0x7F800000.
  if (((bits - 1u) & 0x7FFFFFFFu) >= 0x7F800000u) bits &= 0x7F800000u;
  return static_cast<int32_t>(bits);
}
// The shifts make the order of the components count: (1, 0, 0) hashes to 0x3F800000, (0, 1, 0) to
// 0xFE000000 and (0, 0, 1) to 0x0FE00000.
int32_t VectorHash(glm::vec3 v) { return FloatHash(v.x) ^ (FloatHash(v.y) << 2) ^ (FloatHash(v.z) >> 2); }
// The shift of w differs from the others, so swapping w with another component usually changes the
// hash; the identity gives 0x1FC00000.
int32_t QuaternionHash(glm::quat q) {
  return FloatHash(q.x) ^ (FloatHash(q.y) << 2) ^ (FloatHash(q.z) >> 2) ^ (FloatHash(q.w) >> 1);
}

// Float equality in which NaN equals NaN.
bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Writes the values in parentheses with a comma and a space between them; the flag keeps the
// separator away from the first one.
void AppendComponents(std::string& out, std::initializer_list<float> values, std::string_view format) {
  out += '(';
  bool first = true;
  for (float v : values) {
    if (!first) out += ", ";
    first = false;
    AppendText(out, FormatArg(v), format);
  }
  out += ')';
}

}  // namespace

Snapshot::Snapshot(const Engine::Transform& transform, Space positionGetSpace, Space rotationGetSpace,
                   Space scaleGetSpace) {
  // The three checks come before the first read, each with the name of its own argument.
  CheckSpace(positionGetSpace, "positionGetSpace");
  CheckSpace(rotationGetSpace, "rotationGetSpace");
  CheckSpace(scaleGetSpace, "scaleGetSpace");
  Position = PositionIn(transform, positionGetSpace);
  Rotation = RotationIn(transform, rotationGetSpace);
  Scale = ScaleIn(transform, scaleGetSpace);
}

// Only the scale can depart from getSpace: with getLocalScale it is read locally even when the
// rest is in world space.
Snapshot::Snapshot(const Engine::Transform& transform, Space getSpace, bool getLocalScale)
    : Snapshot(transform, getSpace, getSpace, getLocalScale ? Space::Self : getSpace) {}

// Clamping t means values outside 0 to 1 give the end states instead of overshooting. Position and
// scale go in a straight line, so x from 0 to 8 at t = 0.25 gives 2, while the rotation turns
// along the arc.
Snapshot Snapshot::Lerp(const Snapshot& a, const Snapshot& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.Position + (b.Position - a.Position) * t, glm::slerp(a.Rotation, b.Rotation, t),
          a.Scale + (b.Scale - a.Scale) * t};
}

void Snapshot::SetTransform(Engine::Transform& transform, Space setSpace, bool setPosition, bool setRotation,
                            bool setLocalScale) const {
  // Checked here even when both flags are off; the overload below checks only the spaces it is
  // going to use.
  CheckSpace(setSpace, "setSpace");
  SetTransform(transform, setPosition, setSpace, setRotation, setSpace, setLocalScale);
}

void Snapshot::SetTransform(Engine::Transform& transform, bool setPosition, Space positionSetSpace, bool setRotation,
                            Space rotationSetSpace, bool setLocalScale) const {
  // Check both spaces before writing anything, so a refused call leaves the transform as it was.
  if (setPosition) CheckSpace(positionSetSpace, "positionSetSpace");
  if (setRotation) CheckSpace(rotationSetSpace, "rotationSetSpace");
  if (setPosition) SetTransformPosition(transform, positionSetSpace);
  if (setRotation) SetTransformRotation(transform, rotationSetSpace);
  if (setLocalScale) SetTransformLocalScale(transform);
}

void Snapshot::SetTransformPosition(Engine::Transform& transform, Space setSpace) const {
  CheckSpace(setSpace, "setSpace");
  // Position must hold a value of the same space, as nothing is converted here.
  setSpace == Space::World ? transform.SetPosition(Position) : transform.SetLocalPosition(Position);
}

void Snapshot::SetTransformRotation(Engine::Transform& transform, Space setSpace) const {
  CheckSpace(setSpace, "setSpace");
  setSpace == Space::World ? transform.SetRotation(Rotation) : transform.SetLocalRotation(Rotation);
}

void Snapshot::SetTransformLocalScale(Engine::Transform& transform) const { transform.SetLocalScale(Scale); }

// All three parts must be close. The comparisons are strict, and a NaN in any component makes them
// false. Positions 0.001 apart give 0.000001, well over the limit.
bool Snapshot::ApproxEquals(const Snapshot& other) const {
  return SqrDistance(Position, other.Position) < SqrEpsilon && glm::dot(Rotation, other.Rotation) > DotThreshold &&
         SqrDistance(Scale, other.Scale) < SqrEpsilon;
}

// Exact comparison without tolerance. A NaN in the rotation equals another NaN, but one in
// position or scale makes the snapshots unequal, even to themselves.
bool Snapshot::Equals(const Snapshot& other) const {
  return Position == other.Position && SameFloat(Rotation.x, other.Rotation.x) &&
         SameFloat(Rotation.y, other.Rotation.y) && SameFloat(Rotation.z, other.Rotation.z) &&
         SameFloat(Rotation.w, other.Rotation.w) && Scale == other.Scale;
}

int32_t Snapshot::GetHashCode() const {
  // Unsigned arithmetic wraps; the result is read back as a signed 32-bit hash.
  uint32_t h = static_cast<uint32_t>(VectorHash(Position)) * 397u;
  h ^= static_cast<uint32_t>(QuaternionHash(Rotation));
  // The product is taken before the exclusive or. Multiplying between the parts makes their order
  // matter, so swapping position and scale generally gives another hash.
  h = h * 397u ^ static_cast<uint32_t>(VectorHash(Scale));
  return static_cast<int32_t>(h);
}

std::string Snapshot::ToString(std::string_view format) const {
  // An empty format falls back to this default, which then applies to all ten numbers.
  if (format.empty()) format = "F1";
  std::string out = "Snapshot[ P: ";
  AppendComponents(out, {Position.x, Position.y, Position.z}, format);
  out += " | R: ";
  // The order is x, y, z, w, with w last, unlike the glm::quat constructor, which takes w first.
  AppendComponents(out, {Rotation.x, Rotation.y, Rotation.z, Rotation.w}, format);
  out += " | S: ";
  AppendComponents(out, {Scale.x, Scale.y, Scale.z}, format);
  out += " ]";
  return out;
}

}  // namespace Zephlark::Orlimo
