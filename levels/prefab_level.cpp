/*
 * Fills one level entry from its content record: the prefab has no fallback, while the two enum
 * fields pass their initial values as defaults.
 */
#include "levels/prefab_level.h"

#include "levels/level_content_names.h"

namespace Zephlark::Orlimo {

PrefabLevel PrefabLevel::Read(Engine::AssetReader& reader) {
  PrefabLevel level;
  level.prefab = reader.Reference<LevelLayout>("prefab");
  level.levelType = reader.Enum("levelType", LevelTypeNames, level.levelType);
  level.levelAdRelation = reader.Enum("levelAdRelation", LevelAdRelationNames, level.levelAdRelation);
  return level;
}

}  // namespace Zephlark::Orlimo
