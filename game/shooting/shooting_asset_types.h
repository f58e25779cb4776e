#pragma once
// Registers the configuration assets of shooting and stat upgrades (UpgradeSettings and the
// damage, distance and fire-rate upgrades) with an asset database's type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Game {

void RegisterShootingAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Game
