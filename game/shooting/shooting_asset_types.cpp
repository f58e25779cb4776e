#include "game/shooting/shooting_asset_types.h"

#include "game/shooting/upgrade_settings.h"

namespace Zephlark::Game {

void RegisterShootingAssetTypes(Engine::AssetTypeRegistry& types) {
  types.Register<UpgradeSystem::Core::UpgradeSettings>();
}

}  // namespace Zephlark::Game
