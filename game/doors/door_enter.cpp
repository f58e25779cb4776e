/*
 * Limits a character's steering to the lane between two markers. The claim test comes before the
 * event, so a character in the neighbour's lane changes nothing here, and steering into the lane
 * follows the event.
 */
#include "game/doors/door_enter.h"

#include <glm/vec2.hpp>

#include "engine/core/world.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/runner_events.h"
#include "game/runner/player.h"
#include "game/runner/player_run_controller.h"

namespace Zephlark::Game {

void DoorEnter::OnTriggerEntered(Engine::Collider& other) {
  if (!other.gameObject().GetComponent<Player>()) return;
  Engine::Transform* l = left.Get();
  Engine::Transform* r = right.Get();
  if (!l || !r) {
    world().log().Error("DoorEnter \"" + name() + "\": the lane needs both its left and right markers.");
    return;
  }
  const glm::vec2 limits(l->position().x, r->position().x);
  if (claimHalfWidth > 0.0f) {
    const float x = other.transform().position().x;
    const float centre = transform().position().x;
    // Half-open, so a shared edge has one owner: with doors at -1 and 1 and half width 1, x = 0
    // fails [-2, 0) and passes [0, 2).
    if (x < centre - claimHalfWidth || x >= centre + claimHalfWidth) return;  // the neighbour's lane
  }
  Orlimo::EventBus<Orlimo::LimitPlatformEvent>::Emit(this, Orlimo::LimitPlatformEvent(limits));
  if (claimHalfWidth > 0.0f) {
    if (auto* runner = other.gameObject().GetComponent<PlayerRunController>()) runner->SteerInto(limits);
  }
}

}  // namespace Zephlark::Game
