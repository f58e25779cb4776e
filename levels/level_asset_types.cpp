/*
 * Registers the level modules and the layout by class, so that a registry passed through here
 * knows them when content is read; a new asset class needs its own line and include.
 */
#include "levels/level_asset_types.h"

#include "levels/level_layout.h"
#include "levels/level_service_locator.h"
#include "levels/prefab_level_database.h"
#include "levels/prefab_level_loader.h"
#include "levels/progression_manager.h"
#include "levels/scene_level_database.h"
#include "levels/scene_level_loader.h"

namespace Zephlark::Orlimo {

void RegisterLevelAssetTypes(Engine::AssetTypeRegistry& types) {
  types.Register<LevelServiceLocator>();
  types.Register<ProgressionManager>();
  types.Register<PrefabLevelDatabase>();
  types.Register<SceneLevelDatabase>();
  types.Register<PrefabLevelLoader>();
  types.Register<SceneLevelLoader>();
  types.Register<LevelLayout>();
}

}  // namespace Zephlark::Orlimo
