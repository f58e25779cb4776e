#pragma once
// Registers the splash screen's asset classes with an asset database's type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Orlimo {

void RegisterSplashAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Orlimo
