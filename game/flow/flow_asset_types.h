#pragma once
// Registers the configuration assets of the game flow (GameConfig) with an asset database's
// type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Game {

void RegisterFlowAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Game
