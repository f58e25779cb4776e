#include "levels/level_asset_types.h"

#include "levels/level_service_locator.h"
#include "levels/progression_manager.h"

namespace Zephlark::Orlimo {

void RegisterLevelAssetTypes(Engine::AssetTypeRegistry& types) {
  types.Register<LevelServiceLocator>();
  types.Register<ProgressionManager>();
}

}  // namespace Zephlark::Orlimo
