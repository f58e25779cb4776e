/*
 * Entering and leaving the trigger set and clear the character to carry, and each frame moves it
 * by treadmillSpeed times the frame's time, independent of frame rate.
 */
#include "game/runner/props/treadmilll.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/runner/player.h"

namespace Zephlark::Game {

void Treadmilll::OnTriggerEntered(Engine::Collider& other) {
  if (!other.gameObject().GetComponent<Player>()) return;
  playerTransform = &other.transform();
  isOnTreadmill = true;
}

void Treadmilll::OnTriggerExited(Engine::Collider& other) {
  if (!other.gameObject().GetComponent<Player>()) return;
  playerTransform = {};
  isOnTreadmill = false;
}

void Treadmilll::OnFrame() {
  if (!isOnTreadmill) return;
  Engine::Transform* player = playerTransform.Get();
  // The character may be destroyed while on it, before an exit clears the flag.
  if (!player) return;
  // Along the character's own forward axis, as a local-space translation.
  player->Translate(player->forward() * (treadmillSpeed * world().time().deltaTime()));
}

}  // namespace Zephlark::Game
