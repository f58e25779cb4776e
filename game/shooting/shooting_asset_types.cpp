/*
 * Registers by concrete C++ type, one call each, so a new kind of stat upgrade needs its own
 * include and its own call here.
 */
#include "game/shooting/shooting_asset_types.h"

#include "game/shooting/damage_upgrade.h"
#include "game/shooting/distance_upgrade.h"
#include "game/shooting/firerate_upgrade.h"
#include "game/shooting/upgrade_settings.h"

namespace Zephlark::Game {

void RegisterShootingAssetTypes(Engine::AssetTypeRegistry& types) {
  types.Register<UpgradeSystem::Core::UpgradeSettings>();
  types.Register<DamageUpgrade>();
  types.Register<DistanceUpgrade>();
  types.Register<FirerateUpgrade>();
}

}  // namespace Zephlark::Game
