#pragma once
// Registers the grid's configuration asset classes with an asset database's type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Game {

void RegisterGridAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Game
