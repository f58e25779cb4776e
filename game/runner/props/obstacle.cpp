/*
 * Counts touches down and disables the collider once none are left: a count of 3 opens on the
 * third touch.
 */
#include "game/runner/props/obstacle.h"

#include "engine/physics/collider.h"

namespace Zephlark::Game {

void Obstacle::OnFirstFrame() { _collider = GetComponent<Engine::Collider>(); }

void Obstacle::OnCollide() {
  --hitCountToDisableCollider;
  if (hitCountToDisableCollider > 0) return;
  if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

}  // namespace Zephlark::Game
