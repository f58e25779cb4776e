#pragma once
// A level entry whose content is an object template: a level layout file, built at the scene
// root when the level loads and destroyed when the next one comes.
//
//   {"prefab": "levels/Level_03", "levelType": "Tutorial", "levelAdRelation": "Default"}

#include <string>

#include "engine/assets/asset_reader.h"
#include "levels/i_level.h"
#include "levels/level_layout.h"

namespace Zephlark::Orlimo {

class PrefabLevel : public ILevel {
 public:
  // Editor-set: the level's layout (required in content), type (default Normal) and ads (default NoAd).
  LevelLayout* prefab = nullptr;
  Orlimo::LevelType levelType = Orlimo::LevelType::Normal;
  Orlimo::LevelAdRelation levelAdRelation = Orlimo::LevelAdRelation::NoAd;

  LevelLayout* Prefab() const { return prefab; }
  Orlimo::LevelType LevelType() const override { return levelType; }
  // The layout's name (its file name); empty without a layout.
  std::string Name() const override { return prefab ? prefab->Name() : std::string(); }
  Orlimo::LevelAdRelation LevelAdRelation() const override { return levelAdRelation; }
  void SetLevelAdRelation(Orlimo::LevelAdRelation value) override { levelAdRelation = value; }

  // Reads one entry of a database's "levels".
  static PrefabLevel Read(Engine::AssetReader& reader);
};

}  // namespace Zephlark::Orlimo
