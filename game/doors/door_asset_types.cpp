/*
 * Lists the concrete door asset classes the registry can create. DoorData is abstract and so is
 * not registered itself; a new door kind needs its own line here.
 */
#include "game/doors/door_asset_types.h"

#include "game/doors/damage_door_data.h"
#include "game/doors/distance_door_data.h"
#include "game/doors/door_settings.h"
#include "game/doors/fire_rate_door_data.h"
#include "game/doors/material_asset.h"
#include "game/doors/money_door_data.h"

namespace Zephlark::Game {

void RegisterDoorAssetTypes(Engine::AssetTypeRegistry& types) {
  types.Register<MaterialAsset>();
  types.Register<DoorSettings>();
  types.Register<DamageDoorData>();
  types.Register<DistanceDoorData>();
  types.Register<FireRateDoorData>();
  types.Register<MoneyDoorData>();
}

}  // namespace Zephlark::Game
