#pragma once
// A level entry whose content is a scene, loaded and unloaded through the world's scene loading.
// The scene is named by its path, the name it is registered under in the world
// ("levels/forest/Level7.scene"); the level's name is the bare file name ("Level7").
//
//   {"sceneReference": "levels/forest/Level7.scene", "levelType": "Bonus"}

#include <string>

#include "engine/assets/asset_reader.h"
#include "levels/i_level.h"

namespace Zephlark::Orlimo {

// A reference to a scene: its path, which the world's scene registry knows it by.
class SceneAssetReference {
 public:
  SceneAssetReference() = default;
  explicit SceneAssetReference(std::string scenePath) : _scenePath(std::move(scenePath)) {}

  const std::string& ScenePath() const { return _scenePath; }

 private:
  std::string _scenePath;
};

class SceneLevel : public ILevel {
 public:
  // Editor-set: the scene (required in content), type (default Normal) and ads (default NoAd).
  SceneAssetReference sceneReference;
  Orlimo::LevelType levelType = Orlimo::LevelType::Normal;
  Orlimo::LevelAdRelation levelAdRelation = Orlimo::LevelAdRelation::NoAd;

  const SceneAssetReference& SceneReference() const { return sceneReference; }
  Orlimo::LevelType LevelType() const override { return levelType; }
  // The scene path's file name without folders and extension.
  std::string Name() const override;
  Orlimo::LevelAdRelation LevelAdRelation() const override { return levelAdRelation; }
  void SetLevelAdRelation(Orlimo::LevelAdRelation value) override { levelAdRelation = value; }

  // Reads one entry of a database's "levels"; an empty scene path is refused.
  static SceneLevel Read(Engine::AssetReader& reader);
};

}  // namespace Zephlark::Orlimo
