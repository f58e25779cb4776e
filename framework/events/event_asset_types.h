#pragma once
// Registers the asset classes of the framework's buses (the event bus's configuration module)
// with an asset database's type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Orlimo {

void RegisterEventAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Orlimo
