/*
 * Adds GameConfig, the one asset type here, to the given registry.
 */
#include "game/flow/flow_asset_types.h"

#include "game/flow/game_config.h"

namespace Zephlark::Game {

void RegisterFlowAssetTypes(Engine::AssetTypeRegistry& types) { types.Register<GameConfig>(); }

}  // namespace Zephlark::Game
