/*
 * Adds PlinkoBoardLayout, the one type registered here, to the caller's asset type registry.
 */
#include "game/plinko/plinko_asset_types.h"

#include "game/plinko/plinko_board_layout.h"

namespace Zephlark::Game {

void RegisterPlinkoAssetTypes(Engine::AssetTypeRegistry& types) { types.Register<PlinkoBoardLayout>(); }

}  // namespace Zephlark::Game
