/*
 * Passes each trigger contact on to the touched object's ICollectible, and ignores objects that
 * have none.
 */
#include "game/runner/props/collector_controller.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/runner/props/i_collectible.h"

namespace Zephlark::Game {

void CollectorController::OnTriggerEntered(Engine::Collider& other) {
  if (auto* collectible = other.gameObject().GetComponent<ICollectible>()) collectible->OnCollect();
}

}  // namespace Zephlark::Game
