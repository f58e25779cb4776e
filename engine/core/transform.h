#pragma once
// Position, rotation and scale of a game object, local to its parent, with the children in order.
// World values are computed on demand and cached until this transform or an ancestor changes.

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#define ENGINE_CORE_TRANSFORM_H_OPENING
#include "engine/core/component.h"
#undef ENGINE_CORE_TRANSFORM_H_OPENING

namespace Engine {

class Transform final : public Component {
 public:
  Transform() = default;

  const glm::vec3& localPosition() const { return _localPosition; }
  const glm::quat& localRotation() const { return _localRotation; }
  const glm::vec3& localScale() const { return _localScale; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  // Euler angles in degrees, applied Z, then X, then Y.
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  // World scale as the product of the scales up the chain (exact without rotated, non-uniform parents;
  // world poses carry no skew).
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
  void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
  // Turns the transform so its forward axis points at the target.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  Transform* parent() const { return _parent; }
  Transform* root();
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  // A null parent makes it a root of its scene. Parenting under a descendant is refused.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return _children.size(); }
  Transform* GetChild(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  const std::vector<Transform*>& children() const { return _children; }
  // Room for `count` children, so a holder that fills up during play (a band of the grid taking
  // its cells' top cubes) does not grow its list then.
  void ReserveChildren(size_t count) { _children.reserve(count); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Transform& other) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;

  // While on, the world lists this transform (World::TakeChangedTransforms) each time it or an
  // ancestor moves after its world pose was last read, so a system that mirrors many transforms
  // (the physics world's static colliders) learns what moved without checking them all. Turn it
  // on, then read the pose: a transform already stale when tracking starts is listed only after
  // its next read.
  void SetTracksChanges(bool on) { _tracksChanges = on; }
  bool tracksChanges() const { return _tracksChanges; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void UpdateCache() const;

  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  // World pose cache (no skew: scale is carried as the product down the chain).
  mutable glm::vec3 _worldPosition{0.0f};
  mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 _worldScale{1.0f};
  mutable bool _dirty = true;
  bool _tracksChanges = false;
};

}  // namespace Engine

// The definitions of Component's inline members, now that Transform is complete.
#include "engine/core/game_object.h"
