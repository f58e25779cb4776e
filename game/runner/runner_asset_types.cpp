/*
 * Hands the three configuration classes to the caller's registry, one Register call each, and
 * keeps no state itself.
 */
#include "game/runner/runner_asset_types.h"

#include "game/runner/ball_data.h"
#include "game/runner/player_data.h"
#include "game/runner/runner_tuning.h"

namespace Zephlark::Game {

void RegisterRunnerAssetTypes(Engine::AssetTypeRegistry& types) {
  types.Register<PlayerData>();
  types.Register<BallData>();
  types.Register<RunnerTuning>();
}

}  // namespace Zephlark::Game
