#pragma once
// Registers the configuration assets of the ops services (the store catalogue) with an asset
// database's type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Verdalis {

void RegisterOpsAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Verdalis
