/*
 * Fills a door kind from its asset, base class fields first. The two numbers may be negative
 * within their limits; texts and icon flag have defaults.
 */
#include "game/doors/door_data.h"

#include "engine/assets/asset_reader.h"

namespace Zephlark::Game {

void DoorData::Read(Engine::AssetReader& reader) {
  Orlimo::ConfigurationAsset::Read(reader);
  multiplier = reader.FloatInRange("multiplier", -MaxMultiplier, MaxMultiplier);
  additionToGates = reader.FloatInRange("additionToGates", -MaxAdditionToGates, MaxAdditionToGates);
  header = reader.String("header", "");
  isIconEnabled = reader.Bool("isIconEnabled", false);
  Icon = reader.String("Icon", "");
}

}  // namespace Zephlark::Game
