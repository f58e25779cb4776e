/*
 * Adds one type, ScriptableUpgrade, to the registry that the caller passes in.
 */
#include "economy/economy_asset_types.h"

#include "economy/scriptable_upgrade.h"

namespace Zephlark::Game {

void RegisterEconomyAssetTypes(Engine::AssetTypeRegistry& types) {
  types.Register<Orlimo::UpgradeSystem::ScriptableUpgrade>();
}

}  // namespace Zephlark::Game
