#pragma once
// Registers the door system's configuration assets (the four door kinds, DoorSettings and the
// materials it points to) with an asset database's type registry.

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Game {

void RegisterDoorAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Game
