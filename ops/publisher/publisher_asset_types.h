#pragma once
// Registers the configuration assets of the publisher's SDKs with an asset database's type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Game {

void RegisterPublisherAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Game
