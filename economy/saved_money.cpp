/*
 * Creates a game object carrying the money resource and fills in its settings while the build
 * scope is still open. The object belongs to the world, so the returned reference lasts only as
 * long as that object does.
 */
#include "economy/saved_money.h"

#include "engine/core/game_object.h"

namespace Zephlark::Game {

Orlimo::UpgradeSystem::UpgradeResource& BuildSavedMoneyResource(Engine::World& world, float startAmount,
                                                                Engine::Transform* parent) {
  Engine::World::BuildScope scope(world);
  auto& money = world.CreateGameObject("SavedMoney", parent).AddComponent<Orlimo::UpgradeSystem::UpgradeResource>();
  money.resourceName = SavedMoneyResourceName;
  money.tobeSaved = true;
  money.listenEvents = true;
  money.value = startAmount;
  return money;
}

}  // namespace Zephlark::Game
