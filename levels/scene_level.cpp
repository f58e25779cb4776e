/*
 * Builds a scene level from a content record and derives its name from the scene path.
 */
#include "levels/scene_level.h"

#include <filesystem>

#include "levels/level_content_names.h"

namespace Zephlark::Orlimo {

// Just the last extension is dropped: "Level7.v2.scene" gives "Level7.v2".
std::string SceneLevel::Name() const { return std::filesystem::path(sceneReference.ScenePath()).stem().string(); }

SceneLevel SceneLevel::Read(Engine::AssetReader& reader) {
  SceneLevel level;
  std::string path = reader.String("sceneReference");
  if (path.empty()) reader.Fail("sceneReference", "a scene level needs the path of its scene");
  level.sceneReference = SceneAssetReference(std::move(path));
  // The current value serves as the default.
  level.levelType = reader.Enum("levelType", LevelTypeNames, level.levelType);
  level.levelAdRelation = reader.Enum("levelAdRelation", LevelAdRelationNames, level.levelAdRelation);
  return level;
}

}  // namespace Zephlark::Orlimo
