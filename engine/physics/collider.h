#pragma once
// The base of the box and sphere colliders. A collider gives its game object a shape in the
// physics world while it is enabled and its object is active: solid (it blocks and reports
// collisions) or a trigger (it reports what enters, stays and leaves). It moves with the rigid
// body on its object or on the nearest parent; without one it is static and follows its transform.
// Sizes scale with the transform's lossy scale. Changes made through the setters take effect at the
// next physics step or query.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/standins/bounds.h"

namespace Engine {

class Rigidbody;
class PhysicsWorld;

enum class ColliderShape : uint8_t { Box, Sphere };

// Where a collider is and how large, in world space (sizes already scaled and positive).
struct ColliderGeometry {
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 center{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 halfExtents{0.0f};  // boxes
  float radius = 0.0f;          // spheres
};

class Collider : public Behaviour {
 public:
  // A trigger reports contacts but blocks nothing.
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  // Surface response of solid colliders; two touching colliders use the average of each value.
  float friction() const { return _friction; }
  void SetFriction(float friction);
  float bounciness() const { return _bounciness; }  // 0 (dead) ... 1 (keeps all its speed)
  void SetBounciness(float bounciness);

  ColliderShape shape() const { return _shape; }
  // The world-space box around the collider, from its transform as it is now.
  Bounds bounds() const;
  // The rigid body this collider moves with: the first enabled one on its object or a parent.
  Rigidbody* attachedRigidbody() const;
  // The collider's shape in world space, from its transform as it is now.
  ColliderGeometry WorldGeometry() const;

  void OnEnabled() final;
  void OnDisabled() final;

 protected:
  explicit Collider(ColliderShape shape);
  // The shape in the collider's own space: its centre and, for a box, the size; for a sphere,
  // the radius in x. Negative values are taken as positive (ScaledSize).
  virtual glm::vec3 LocalCenter() const = 0;
  virtual glm::vec3 LocalSize() const = 0;
  // Setters call this so the physics world picks the change up (it does not poll shapes).
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  // Turns local values and a scale into positive world sizes; warns once about negative values.
  void ScaledSize(const glm::vec3& lossyScale, glm::vec3& halfExtents, float& radius) const;

  ColliderShape _shape;
  bool _isTrigger = false;
  float _friction = 0.6f;
  float _bounciness = 0.0f;
  int32_t _record = -1;  // the physics world's record while registered
  mutable bool _warnedNegative = false;
};

}  // namespace Engine
