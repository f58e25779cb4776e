/*
 * Turns a trigger entry by an object carrying a PlayerRunController into CloseHoles on the listed
 * holes; other colliders change nothing, and expired handles are skipped.
 */
#include "game/doors/grid_modify_blocker.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/doors/hole_controller.h"
#include "game/runner/player_run_controller.h"

namespace Zephlark::Game {

void GridModifyBlocker::CloseLids() {
  for (const auto& handle : holeControllers) {
    if (HoleController* hole = handle.Get()) hole->CloseHoles();
  }
}

void GridModifyBlocker::OnTriggerEntered(Engine::Collider& other) {
  if (other.gameObject().GetComponent<PlayerRunController>()) CloseLids();
}

}  // namespace Zephlark::Game
