#pragma once
// The ordered list of the game's object-template levels.
//
//   {"type": "PrefabLevelDatabase", "levels": [{"prefab": "levels/Level_01"}, ...]}

#include <vector>

#include "engine/assets/asset_reader.h"
#include "levels/level_database.h"
#include "levels/prefab_level.h"

namespace Zephlark::Orlimo {

class PrefabLevelDatabase : public LevelDatabase<PrefabLevelDatabase, PrefabLevel> {
 public:
  static constexpr const char* TypeName = "PrefabLevelDatabase";
  static constexpr const char* MenuName = "Zeph Lark/PrefabLevelDatabase";
  static constexpr const char* DefaultFileName = "PrefabLevelDatabase";

  // Editor-set; empty by default.
  std::vector<PrefabLevel> levels;

  const std::vector<PrefabLevel>& Levels() const override { return levels; }
  std::vector<PrefabLevel>& Levels() override { return levels; }
  void SetLevels(std::vector<PrefabLevel> value) override { levels = std::move(value); }

  void Read(Engine::AssetReader& reader) override;
};

}  // namespace Zephlark::Orlimo
