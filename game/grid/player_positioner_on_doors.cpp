/*
 * Casts a ray down on every physics step, keeps the hit, and reports a change of ground to the
 * ball that the holder on the same object currently has.
 */
#include "game/grid/player_positioner_on_doors.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/grid/i_rolling_ball_holder.h"
#include "game/grid/throwable_ball.h"

namespace Zephlark::Game {

void PlayerPositionerOnDoors::OnCreated() {
  for (Engine::Component* c : gameObject().components()) {
    // The interface is not itself a component, so the handle stores the component and
    // ShooterController casts it back on each use.
    if (dynamic_cast<IRollingBallHolder*>(c)) {
      _shooterController = c;
      break;
    }
  }
}

IRollingBallHolder* PlayerPositionerOnDoors::ShooterController() const {
  return dynamic_cast<IRollingBallHolder*>(_shooterController.Get());
}

void PlayerPositionerOnDoors::OnPhysicsStep() {
  // From 1 above, a ray of 5 ends 4 below the character's position, and ground level with that
  // position still lies ahead of the ray's start.
  const glm::vec3 origin = transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  auto hit = world().Service<Engine::PhysicsWorld>().Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), ProbeLength,
                                                             unbreakableGroundMask);
  _hit = hit ? *hit : Engine::RaycastHit{};
  ChangeOnGroundStatus(hit.has_value());
}

void PlayerPositionerOnDoors::ChangeOnGroundStatus(bool isOnUnbreakableGround) {
  if (isOnUnbreakableGround == _isOnUnbreakableGround) return;
  _isOnUnbreakableGround = isOnUnbreakableGround;
  if (IRollingBallHolder* holder = ShooterController()) {
    if (ThrowableBall* ball = holder->CurrentBall()) ball->SetIsOnUnbreakableGround(isOnUnbreakableGround);
  }
}

}  // namespace Zephlark::Game
