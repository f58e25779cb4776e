/*
 * Collects what game code asks of a body between physics steps and keeps it as pending state for
 * the physics world, which is a friend class. Velocity writes land at once and raise a flag,
 * forces and torques add up for the next step, and a move keeps only the last pose asked for.
 * Nothing here integrates motion or changes the transform. Enabling registers the body and
 * disabling unregisters it.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace Engine {

Rigidbody::Rigidbody() { SetFrameMoments(FrameMoment::None); }

void Rigidbody::OnEnabled() { world().Service<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisabled() {
  // FindService can return null, and then there is nothing to unregister from.
  if (PhysicsWorld* physics = world().FindService<PhysicsWorld>()) physics->Unregister(*this);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  _velocity = velocity;
  _velocityWritten = true;
  _wakeUp = true;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
  _angularVelocity = angularVelocity;
  _velocityWritten = true;
  _wakeUp = true;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  const float m = mass < 1e-7f ? 1e-7f : mass;
  switch (mode) {
    case ForceMode::Force:
      _force += force;
      break;
    case ForceMode::Acceleration:
      // Kept as a force so that both modes share one sum: 50 m/s² on 2 kg adds 100 N, which gives
      // 1 m/s over a 0.02 s step.
      _force += force * m;
      break;
    case ForceMode::Impulse:
      _velocity += force / m;
      _velocityWritten = true;
      break;
    case ForceMode::VelocityChange:
      _velocity += force;
      _velocityWritten = true;
      break;
  }
  _wakeUp = true;
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (isKinematic) return;
  // Torques act through the inertia, which the physics world knows: impulses are kept as a torque
  // over one step (same effect on the velocity).
  switch (mode) {
    case ForceMode::Force:
      _torque += torque;
      break;
    case ForceMode::Acceleration:
      _angularVelocity += torque * PhysicsWorld::FixedStepSeconds();
      _velocityWritten = true;
      break;
    case ForceMode::Impulse:
      // With a 0.02 s step, an impulse of 1 becomes a torque of 50.
      _torque += torque / PhysicsWorld::FixedStepSeconds();
      break;
    case ForceMode::VelocityChange:
      _angularVelocity += torque;
      _velocityWritten = true;
      break;
  }
  _wakeUp = true;
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  _movePosition = position;
  _movePositionPending = true;
  _wakeUp = true;
  // An unregistered body keeps the move pending without telling the physics world.
  if (_record >= 0) {
    if (PhysicsWorld* physics = world().FindService<PhysicsWorld>()) physics->BodyMoveQueued();
  }
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  _moveRotation = glm::normalize(rotation);
  _moveRotationPending = true;
  _wakeUp = true;
  if (_record >= 0) {
    if (PhysicsWorld* physics = world().FindService<PhysicsWorld>()) physics->BodyMoveQueued();
  }
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

// Settings such as mass and constraints stay as they are, and so does the registration record.
void Rigidbody::ResetMotion() {
  _velocity = _angularVelocity = _force = _torque = glm::vec3(0.0f);
  _movePosition = glm::vec3(0.0f);
  _moveRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  _velocityWritten = _movePositionPending = _moveRotationPending = false;
  _sleeping = _wakeUp = false;
}

}  // namespace Engine
