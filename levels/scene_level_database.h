#pragma once
// The ordered list of the game's scene levels.
//
//   {"type": "SceneLevelDatabase", "levels": [{"sceneReference": "levels/Level1.scene"}, ...]}

#include <vector>

#include "engine/assets/asset_reader.h"
#include "levels/level_database.h"
#include "levels/scene_level.h"

namespace Zephlark::Orlimo {

class SceneLevelDatabase : public LevelDatabase<SceneLevelDatabase, SceneLevel> {
 public:
  static constexpr const char* TypeName = "SceneLevelDatabase";
  static constexpr const char* MenuName = "Zeph Lark/SceneLevelDatabase";
  static constexpr const char* DefaultFileName = "SceneLevelDatabase";

  // Editor-set; empty by default.
  std::vector<SceneLevel> levels;

  const std::vector<SceneLevel>& Levels() const override { return levels; }
  std::vector<SceneLevel>& Levels() override { return levels; }
  void SetLevels(std::vector<SceneLevel> value) override { levels = std::move(value); }

  void Read(Engine::AssetReader& reader) override;
};

}  // namespace Zephlark::Orlimo
