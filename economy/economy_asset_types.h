#pragma once
// Registers the configuration assets of the economy (the framework shop's upgrade definitions)
// with an asset database's type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Game {

void RegisterEconomyAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Game
