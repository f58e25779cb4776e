/*
 * Ends the steering limit when an object with a Player component enters; other objects do not
 * affect it. The event carries no values.
 */
#include "game/doors/door_exit.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/runner_events.h"
#include "game/runner/player.h"

namespace Zephlark::Game {

void DoorExit::OnTriggerEntered(Engine::Collider& other) {
  if (other.gameObject().GetComponent<Player>()) {
    Orlimo::EventBus<Orlimo::UnLimitPlatformEvent>::Emit(this, Orlimo::UnLimitPlatformEvent{});
  }
}

}  // namespace Zephlark::Game
