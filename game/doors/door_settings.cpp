/*
 * Loads the module's references to materials and door kinds, after the base module has read its
 * own fields.
 */
#include "game/doors/door_settings.h"

#include "engine/assets/asset_reader.h"
#include "game/doors/door_data.h"
#include "game/doors/material_asset.h"

namespace Zephlark::Game {

void DoorSettings::Read(Engine::AssetReader& reader) {
  SingletonModule::Read(reader);
  greenDoorMain = reader.Reference<MaterialAsset>("greenDoorMain");
  greenDoorBackground = reader.Reference<MaterialAsset>("greenDoorBackground");
  redDoorMain = reader.Reference<MaterialAsset>("redDoorMain");
  redDoorBackGround = reader.Reference<MaterialAsset>("redDoorBackGround");
  // Without the guard the list would be required; when it is absent, doors keeps its present
  // content, empty on a new object.
  if (reader.Has("doors")) doors = reader.References<DoorData>("doors");
}

}  // namespace Zephlark::Game
