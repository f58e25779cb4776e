/*
 * Keeps a ball's state and hands its body over when a hole takes it.
 */
#include "game/doors/pending/throwable_ball.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Zephlark::Game {

ThrowableBall::ThrowableBall() { SetFrameMoments(Engine::FrameMoment::None); }

void ThrowableBall::ChangeState(BallState state) { _ballState = state; }

// HoleController calls this before starting its tweens; a kinematic body is not moved by forces,
// so physics does not pull against them.
void ThrowableBall::OnMovedToHole() {
  _isMovingToHole = true;
  if (Engine::Collider* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(false);
  if (Engine::Rigidbody* body = GetComponent<Engine::Rigidbody>()) body->isKinematic = true;
}

}  // namespace Zephlark::Game
