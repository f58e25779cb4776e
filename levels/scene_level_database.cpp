/*
 * Fills the level list from content, clearing it first so a repeated read does not append
 * duplicates.
 */
#include "levels/scene_level_database.h"

namespace Zephlark::Orlimo {

void SceneLevelDatabase::Read(Engine::AssetReader& reader) {
  LevelDatabase::Read(reader);
  levels.clear();
  if (reader.Has("levels")) {
    reader.Records("levels", [&](Engine::AssetReader& r) { levels.push_back(SceneLevel::Read(r)); });
  }
}

}  // namespace Zephlark::Orlimo
