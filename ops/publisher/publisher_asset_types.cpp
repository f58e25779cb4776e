/*
 * Makes the GorvantaSettings asset known to a type registry, so it can be loaded by type name.
 */
#include "ops/publisher/publisher_asset_types.h"

#include "ops/publisher/gorvanta_settings.h"

namespace Zephlark::Game {

void RegisterPublisherAssetTypes(Engine::AssetTypeRegistry& types) { types.Register<GorvantaSettings>(); }

}  // namespace Zephlark::Game
