#pragma once
// What a collision moment tells each side about the other. Handles, so a Collision kept past the
// call reads as empty once the other object is destroyed.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};
  // Points from the other collider towards this one: the way this side is pushed.
  glm::vec3 normal{0.0f};
  // Negative while the surfaces overlap.
  float separation = 0.0f;
};

struct Collision {
  Handle<Collider> collider;      // the other collider
  Handle<Rigidbody> rigidbody;    // the other collider's rigid body; empty when it is static
  Handle<GameObject> gameObject;  // the other collider's game object
  Handle<Transform> transform;    // the other rigid body's transform, or the other collider's
  std::vector<ContactPoint> contacts;
  // The other side's velocity minus this side's, as they were just before they met.
  glm::vec3 relativeVelocity{0.0f};

  size_t contactCount() const { return contacts.size(); }
  const ContactPoint& GetContact(size_t index) const { return contacts.at(index); }
};

}  // namespace Engine
