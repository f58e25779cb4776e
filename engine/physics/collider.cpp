/*
 * Keeps a collider's state in step with the physics world and turns its local shape into
 * world-space values. Enabling registers the collider and disabling unregisters it; the setters
 * here store their value first and then call ShapeChanged, which passes the news on only while the
 * collider has a record. WorldGeometry is computed from the transform on each call and leaves the
 * sizes to ScaledSize.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace Engine {

Collider::Collider(ColliderShape shape) : _shape(shape) { SetFrameMoments(FrameMoment::None); }

void Collider::OnEnabled() { world().Service<PhysicsWorld>().Register(*this); }

void Collider::OnDisabled() {
  // FindService: while the world ends, the physics world may already be gone or never have existed.
  if (PhysicsWorld* physics = world().FindService<PhysicsWorld>()) physics->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  // Setting the same value again does not disturb the physics world; friction and bounciness have
  // no such check.
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  _friction = friction;
  ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
  _bounciness = bounciness;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (_record < 0) return;  // not in the physics world: it reads everything when the collider joins
  if (PhysicsWorld* physics = world().FindService<PhysicsWorld>()) physics->ColliderChanged(*this);
}

void Collider::ScaledSize(const glm::vec3& lossyScale, glm::vec3& halfExtents, float& radius) const {
  const glm::vec3 local = LocalSize();
  bool negative = lossyScale.x < 0 || lossyScale.y < 0 || lossyScale.z < 0;
  if (_shape == ColliderShape::Box) {
    negative = negative || local.x < 0 || local.y < 0 || local.z < 0;
    halfExtents = glm::abs(local * lossyScale) * 0.5f;
    radius = 0.0f;
  } else {
    // A sphere keeps its radius in x, so the signs of y and z do not matter.
    negative = negative || local.x < 0;
    glm::vec3 s = glm::abs(lossyScale);
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1, 3, 2) gives 1.5.
    radius = std::abs(local.x) * std::max({s.x, s.y, s.z});
    halfExtents = glm::vec3(radius);
  }
  if (negative && !_warnedNegative) {
    // The flag is mutable because this const method sets it; without it, each geometry read would
    // log again.
    _warnedNegative = true;
    world().log().Warning(World::TypeNameOf(typeid(*this)) + " on '" + name() +
                          "' has a negative size or scale; its absolute value is used");
  }
}

ColliderGeometry Collider::WorldGeometry() const {
  ColliderGeometry g;
  g.shape = _shape;
  const Transform& t = transform();
  // The full matrix applies scale, rotation and position to the centre offset, while the size
  // takes only the scale and the rotation is kept apart.
  g.center = glm::vec3(t.localToWorldMatrix() * glm::vec4(LocalCenter(), 1.0f));
  g.rotation = t.rotation();
  ScaledSize(t.lossyScale(), g.halfExtents, g.radius);
  return g;
}

Bounds Collider::bounds() const {
  ColliderGeometry g = WorldGeometry();
  if (_shape == ColliderShape::Sphere) return Bounds(g.center, glm::vec3(g.radius * 2.0f));
  // The box's world extents: each world axis gathers the projections of the three box axes.
  glm::mat3 r = glm::mat3_cast(g.rotation);
  glm::vec3 e{0.0f};
  for (int axis = 0; axis < 3; ++axis) e += glm::abs(r[axis]) * g.halfExtents[axis];
  return Bounds(g.center, e * 2.0f);
}

Rigidbody* Collider::attachedRigidbody() const { return PhysicsWorld::BodyFor(transform()); }

}  // namespace Engine
