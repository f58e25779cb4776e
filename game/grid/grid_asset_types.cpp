/*
 * Adds GridSettings to the given registry, which makes it a known asset class.
 */
#include "game/grid/grid_asset_types.h"

#include "game/grid/grid_settings.h"

namespace Zephlark::Game {

void RegisterGridAssetTypes(Engine::AssetTypeRegistry& types) { types.Register<GridSettings>(); }

}  // namespace Zephlark::Game
