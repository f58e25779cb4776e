/*
 * Keeps each transform's local pose as the stored truth and derives its world pose on demand. A
 * setter changes local values and marks the transform and its descendants dirty; a reader of world
 * values first calls UpdateCache, which refreshes dirty ancestors from the top down. World-space
 * setters convert through the parent and end in the local setters. Parent changes and the order of
 * root objects go through the world, while the order of children is edited here.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {

namespace {
glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  // Z first, then X, then Y (yaw outermost), as level designers expect for "turn then tilt".
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Brings an angle into the range from 0 up to 359.9995. fmod keeps the sign, so -30 needs the
// added turn to become 330; -0.0001 would land just under 360 and is snapped to 0 instead.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 359.9995f) d = 0;
  return d;
}

// The YXZ extraction has to match the multiplication order in EulerDegreesToQuat. The rotation
// survives a round trip but the three numbers may not: a pitch of 100 comes back as about (80,
// 180, 180).
glm::vec3 QuatToEulerDegrees(const glm::quat& q) {
  glm::mat4 m = glm::mat4_cast(q);
  float x = 0, y = 0, z = 0;
  glm::extractEulerAngleYXZ(m, y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}
}  // namespace

void Transform::MarkDirty() {
  // A dirty transform's descendants are always dirty too, so the walk stops at the first dirty one.
  // A tracked one was listed when it turned dirty, and its reader reads every listed pose, so
  // stopping there loses no change.
  if (_dirty) return;
  _dirty = true;
  if (_tracksChanges || _countsMoves) {
    World& world = gameObject().world();
    // Counts turns from clean to dirty, not setter calls: two moves with no read of the world pose
    // between them count once.
    ++world._trackedMoves;
    if (_tracksChanges) world._changedTransforms.push_back(Id());
  }
  for (Transform* c : _children) c->MarkDirty();
}

// Recurses up to the nearest clean ancestor, then fills the caches on the way back down. Stopping
// at a clean transform is right because a change above it would have marked it dirty.
void Transform::UpdateCache() const {
  if (!_dirty) return;
  if (_parent) {
    _parent->UpdateCache();
    // Scale applies first, then rotation, then translation. With a parent at (10, 0, 0), scale 2
    // and yaw 90, a child at local (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), and ends at (12,
    // 0, 0).
    _worldPosition = _parent->_worldPosition + _parent->_worldRotation * (_parent->_worldScale * _localPosition);
    // Normalizing at each level keeps rounding errors from building up down a deep hierarchy.
    _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
    // Scale multiplies per axis and ignores rotation, so shear from a rotated child under an
    // unevenly scaled parent is not represented.
    _worldScale = _parent->_worldScale * _localScale;
  } else {
    _worldPosition = _localPosition;
    _worldRotation = _localRotation;
    _worldScale = _localScale;
  }
  _dirty = false;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  _localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
  _localRotation = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  _localScale = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  _localPosition = p;
  _localRotation = glm::normalize(r);
  MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEulerDegrees(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerDegreesToQuat(degrees)); }

glm::mat4 Transform::localToWorldMatrix() const {
  UpdateCache();
  return glm::translate(glm::mat4(1.0f), _worldPosition) * glm::mat4_cast(_worldRotation) *
         glm::scale(glm::mat4(1.0f), _worldScale);
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  UpdateCache();
  return _worldPosition;
}
glm::quat Transform::rotation() const {
  UpdateCache();
  return _worldRotation;
}
glm::vec3 Transform::lossyScale() const {
  UpdateCache();
  return _worldScale;
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const glm::quat& r) {
  // World rotation is parent times local, so the parent's inverse goes on the left: under a parent
  // with yaw 90, a wanted yaw of 120 is stored as 30.
  SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * r : r);
}
// Each conversion depends on the parent's pose alone, so the two calls do not disturb each other.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetPosition(p);
  SetRotation(r);
}
glm::vec3 Transform::eulerAngles() const { return QuatToEulerDegrees(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerDegreesToQuat(degrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  UpdateCache();
  return _worldPosition + _worldRotation * (_worldScale * p);
}
// Undoes TransformPoint in reverse order: translation, rotation, scale. An axis with zero scale
// has lost its coordinate, so 0 is returned there instead of dividing by zero.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  UpdateCache();
  glm::vec3 local = glm::inverse(_worldRotation) * (p - _worldPosition);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(local.x, _worldScale.x), safeDiv(local.y, _worldScale.y), safeDiv(local.z, _worldScale.z)};
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // A target within about a millionth of a unit gives no usable direction, so the rotation stays
  // as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // Within about 0.8 degrees of the up axis the sideways axis is undefined. With Y as up, looking
  // straight up or down therefore uses +Z.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // quatLookAtLH points +Z at the direction, which is this engine's forward.
  SetRotation(glm::quatLookAtLH(dir, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

// Counts a transform as its own child, which lets SetParent refuse both itself and its descendants
// with one test.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == &other) return true;
  }
  return false;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return true;
  if (newParent && newParent->IsChildOf(*this)) return false;
  glm::vec3 worldPos{0.0f};
  glm::quat worldRot{1, 0, 0, 0};
  glm::vec3 worldScale{1.0f};
  if (worldPositionStays) {
    // The world pose must be read before Reparent, since it is derived from the old parent.
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  gameObject().world().Reparent(gameObject(), newParent ? &newParent->gameObject() : nullptr);
  if (worldPositionStays) {
    glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // Divides out the new parent's scale: world scale 2 under a parent of 4 becomes local 0.5. A
    // zero parent axis gives 0.
    _localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
    _dirty = false;  // MarkDirty below must reach the children
    MarkDirty();
    SetRotation(worldRot);
    SetPosition(worldPos);
  } else {
    // The local pose is kept, so the world pose changes with the parent. Without this reset, an
    // already dirty transform would make MarkDirty return at once.
    _dirty = false;
    MarkDirty();
  }
  return true;
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return gameObject().world().RootSiblingIndex(gameObject());
  const auto& list = _parent->_children;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) {
    gameObject().world().SetRootSiblingIndex(gameObject(), index);
    return;
  }
  auto& list = _parent->_children;
  // Removing first makes the index a position among the other siblings: in A, B, C, moving A to 2
  // gives B, C, A. Out-of-range values are clamped to the ends.
  list.erase(std::find(list.begin(), list.end(), this));
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// Walks down one name per slash-separated part; an empty path gives this transform. The first
// child with a matching name is taken without backtracking, so if two children share a name, only
// the first one's subtree is searched.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->_children) {
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

}  // namespace Engine
