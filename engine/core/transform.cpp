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

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 359.9995f) d = 0;
  return d;
}

glm::vec3 QuatToEulerDegrees(const glm::quat& q) {
  glm::mat4 m = glm::mat4_cast(q);
  float x = 0, y = 0, z = 0;
  glm::extractEulerAngleYXZ(m, y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}
}  // namespace

void Transform::MarkDirty() {
  // A dirty transform's descendants are always dirty too, so the walk stops at the first dirty one.
  if (_dirty) return;
  _dirty = true;
  for (Transform* c : _children) c->MarkDirty();
}

void Transform::UpdateCache() const {
  if (!_dirty) return;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(glm::mat4(1.0f), _localScale);
  if (_parent) {
    _localToWorld = _parent->localToWorldMatrix() * local;
    _worldRotation = glm::normalize(_parent->rotation() * _localRotation);
  } else {
    _localToWorld = local;
    _worldRotation = _localRotation;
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

const glm::mat4& Transform::localToWorldMatrix() const {
  UpdateCache();
  return _localToWorld;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
glm::quat Transform::rotation() const {
  UpdateCache();
  return _worldRotation;
}
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = _localScale;
  for (Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
  return s;
}

void Transform::SetPosition(const glm::vec3& p) {
  if (_parent) {
    SetLocalPosition(glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(p, 1.0f)));
  } else {
    SetLocalPosition(p);
  }
}
void Transform::SetRotation(const glm::quat& r) {
  SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * r : r);
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetPosition(p);
  SetRotation(r);
}
glm::vec3 Transform::eulerAngles() const { return QuatToEulerDegrees(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerDegreesToQuat(degrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // quatLookAtLH points +Z at the direction, which is this engine's forward.
  SetRotation(glm::quatLookAtLH(dir, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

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
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  gameObject().world().Reparent(gameObject(), newParent ? &newParent->gameObject() : nullptr);
  if (worldPositionStays) {
    glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    _localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
    _dirty = false;  // MarkDirty below must reach the children
    MarkDirty();
    SetRotation(worldRot);
    SetPosition(worldPos);
  } else {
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
  list.erase(std::find(list.begin(), list.end(), this));
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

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
