/*
 * Turns the entry of a Player into a steering limit made of two world positions, left first. Other
 * objects that enter are ignored.
 */
#include "game/doors/door_enter.h"

#include <glm/vec2.hpp>

#include "engine/core/world.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/runner_events.h"
#include "game/runner/player.h"

namespace Zephlark::Game {

void DoorEnter::OnTriggerEntered(Engine::Collider& other) {
  if (!other.gameObject().GetComponent<Player>()) return;
  // Resolved on entry, so the limit follows a door that has moved; a missing marker logs an error
  // and emits nothing.
  Engine::Transform* l = left.Get();
  Engine::Transform* r = right.Get();
  if (!l || !r) {
    world().log().Error("DoorEnter \"" + name() + "\": the lane needs both its left and right markers.");
    return;
  }
  Orlimo::EventBus<Orlimo::LimitPlatformEvent>::Emit(
      this, Orlimo::LimitPlatformEvent(glm::vec2(l->position().x, r->position().x)));
}

}  // namespace Zephlark::Game
