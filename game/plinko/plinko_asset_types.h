#pragma once
// Registers the configuration assets of the plinko bonus (the board layout) with an asset
// database's type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Game {

void RegisterPlinkoAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Game
