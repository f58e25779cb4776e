/*
 * Filters trigger entries down to balls in the Thrown state and raises onHit for those; balls in
 * other states are ignored.
 */
#include "game/doors/thrown_ball_hit_trigger.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/grid/throwable_ball.h"

namespace Zephlark::Game {

void ThrownBallHitTrigger::OnTriggerEntered(Engine::Collider& other) {
  const ThrowableBall* ball = other.gameObject().GetComponent<ThrowableBall>();
  if (ball && ball->IsThrown()) onHit.Invoke();
}

}  // namespace Zephlark::Game
