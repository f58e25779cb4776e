#pragma once
// Registers the runner's configuration asset classes with an asset database's type registry:
// the shooter's data ("ShooterData"), the ball data ("Ball") and the templates' tuning.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Game {

void RegisterRunnerAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Game
