/*
 * Reads the base class's fields first, then rebuilds the level list, so an absent "levels" leaves
 * it empty.
 */
#include "levels/prefab_level_database.h"

namespace Zephlark::Orlimo {

void PrefabLevelDatabase::Read(Engine::AssetReader& reader) {
  LevelDatabase::Read(reader);
  levels.clear();
  if (reader.Has("levels")) {
    reader.Records("levels", [&](Engine::AssetReader& r) { levels.push_back(PrefabLevel::Read(r)); });
  }
}

}  // namespace Zephlark::Orlimo
