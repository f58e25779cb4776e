#pragma once
// Registers the configuration assets of level management (the service locator, the progression
// manager, the level databases and loaders, and the level layouts) with an asset type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Orlimo {

void RegisterLevelAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Orlimo
