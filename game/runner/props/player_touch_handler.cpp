/*
 * Turns a trigger contact into calls on the touched object's interfaces, then tweens the character
 * back if it was an obstacle.
 */
#include "game/runner/props/player_touch_handler.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_manager.h"
#include "game/runner/props/i_collideable.h"
#include "game/runner/props/i_interactable.h"

namespace Zephlark::Game {

void PlayerTouchHandler::Interact(Engine::Collider& other) {
  if (auto* interactable = other.gameObject().GetComponent<IInteractable>()) interactable->OnInteract();
}

void PlayerTouchHandler::Collide(Engine::Collider& other) {
  auto* collideable = other.gameObject().GetComponent<ICollideable>();
  // No ICollideable means no knock-back, so pickups do not push the character.
  if (!collideable) return;
  collideable->OnCollide();
  KnockBack();
}

void PlayerTouchHandler::KnockBack() {
  Engine::TweenOptions options;
  options.ease = Engine::Ease::OutQuad;
  // The target is fixed from z at the moment of the hit: at z = 10 the tween heads for 6.
  const float z = transform().position().z;
  world().Service<Engine::TweenManager>().MoveZ(transform(), z - KnockBackDistance, KnockBackDuration, options);
}

void PlayerTouchHandler::OnTriggerEntered(Engine::Collider& other) {
  // The collider stays valid through both calls: whatever an interaction destroys goes at the end
  // of the frame.
  Interact(other);
  // Not an else branch: an object implementing both interfaces gets both calls.
  Collide(other);
}

}  // namespace Zephlark::Game
