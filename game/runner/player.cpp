/*
 * Publishes the character's transform on enable and withdraws it on disable; the flag keeps a
 * disable without a registration from removing anything.
 */
#include "game/runner/player.h"

#include "engine/core/game_object.h"
#include "framework/events/interface_bus.h"

namespace Zephlark::Game {

void Player::OnEnabled() {
  Orlimo::InterfaceBus<Engine::Transform>::Register(&transform());
  _registered = true;
}

void Player::OnDisabled() {
  if (_registered) Orlimo::InterfaceBus<Engine::Transform>::Remove(&transform());
  _registered = false;
}

}  // namespace Zephlark::Game
