#pragma once
// What a ray cast found. Handles, so a hit kept across frames (a ground probe's last hit) reads
// as empty once what it hit is destroyed.

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace Engine {

class Collider;
class Rigidbody;

// Whether a query sees trigger colliders: as the physics world's queriesHitTriggers says, never,
// or always.
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // the surface normal at the point, facing the ray's origin
  float distance = 0.0f;   // from the ray's origin to the point
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;  // empty when the collider is static
  Handle<Transform> transform;  // the rigid body's transform, or the collider's when it has none
};

}  // namespace Engine
