#pragma once
// A rigid body: makes its object (and the colliders on it and below it) move under physics. A
// dynamic body falls with gravity, is pushed by contacts and forces, and writes its pose back to
// its transform after every physics step. A kinematic body is moved by game code (through its
// transform, or MovePosition / MoveRotation) and pushes dynamic bodies without being pushed.
// Settings are plain fields and take effect at the next physics step or query.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace Engine {

class PhysicsWorld;

// Axes a body may not move along or turn about, in world space.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints c) {
  return (uint32_t(set) & uint32_t(c)) == uint32_t(c);
}

// How AddForce and AddTorque read their argument.
enum class ForceMode : uint8_t {
  Force,           // newtons, spread over the next step, scaled by 1 / mass
  Acceleration,    // metres per second squared over the next step, whatever the mass
  Impulse,         // newton seconds at once, scaled by 1 / mass
  VelocityChange,  // metres per second at once, whatever the mass
};

class Rigidbody final : public Behaviour {
 public:
  Rigidbody();

  // Kilograms; values below 1e-7 are raised to it.
  float mass = 1.0f;
  // Linear drag: each physics step removes drag × step of the velocity (0 = none).
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // World-space velocity in metres per second. Setting it wakes the body; on frozen axes the
  // constraint wins at the next step. A kinematic body reports how fast it was moved.
  glm::vec3 velocity() const { return _velocity; }
  void SetVelocity(const glm::vec3& velocity);
  // Radians per second about world axes.
  glm::vec3 angularVelocity() const { return _angularVelocity; }
  void SetAngularVelocity(const glm::vec3& angularVelocity);

  // Forces act on the next physics step, then are cleared. Kinematic bodies ignore them.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // A kinematic body travels to the pose during the next step, pushing what is in the way, and
  // its transform lands there; a dynamic body is placed there at the next step.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  // The body's pose: its transform's world position and rotation.
  glm::vec3 position() const;
  glm::quat rotation() const;

  // A body at rest for a while sleeps (costs nothing) until something touches, moves or pushes it.
  bool IsSleeping() const { return _sleeping; }
  void WakeUp() { _wakeUp = true; }

  // As a new body's: at rest, with nothing waiting for the next step (no velocity written, no
  // force, no move). For an inactive body that a pool gives out again.
  void ResetMotion();

  void OnEnabled() final;
  void OnDisabled() final;

 private:
  friend class PhysicsWorld;

  int32_t _record = -1;  // the physics world's record while registered
  glm::vec3 _velocity{0.0f};
  glm::vec3 _angularVelocity{0.0f};
  glm::vec3 _force{0.0f};   // newtons for the next step
  glm::vec3 _torque{0.0f};  // newton metres for the next step
  glm::vec3 _movePosition{0.0f};
  glm::quat _moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool _velocityWritten = false;  // game code set the velocity since the last step
  bool _movePositionPending = false;
  bool _moveRotationPending = false;
  bool _sleeping = false;
  bool _wakeUp = false;
};

}  // namespace Engine
