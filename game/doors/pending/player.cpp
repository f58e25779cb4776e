/*
 * Keeps the object's transform registered on the interface bus between enabling and disabling,
 * passing the same pointer both times.
 */
#include "game/doors/pending/player.h"

#include "engine/core/transform.h"
#include "framework/events/interface_bus.h"

namespace Zephlark::Game {

void Player::OnEnabled() { Orlimo::InterfaceBus<Engine::Transform>::Register(&transform()); }

void Player::OnDisabled() { Orlimo::InterfaceBus<Engine::Transform>::Remove(&transform()); }

}  // namespace Zephlark::Game
