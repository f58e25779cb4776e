#pragma once
// Registers the asset classes of the framework's core (the module registry, the startup
// configurator and its presets) with an asset database's type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Orlimo {

void RegisterCoreAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Orlimo
