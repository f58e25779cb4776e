#include "levels/prefab_level_loader.h"

#include "framework/core/null_reference_error.h"
#include "framework/utility/transform_extensions.h"

namespace Zephlark::Orlimo {

void PrefabLevelLoader::Unload(int, const PrefabLevel&) {
  Engine::GameObject* previous = _currentLevelRuntime.Get();
  if (!previous) return;  // checked alive just before; nothing else runs in between
  DebugLogger::Info(FormattedLoaderTypeName() + ": Unloading " + previous->name());
  Engine::Destroy(previous);
}

void PrefabLevelLoader::Load(int levelIndexToLoad, const PrefabLevel& levelInDatabaseToLoad) {
  const LevelLayout* layout = levelInDatabaseToLoad.Prefab();
  if (!layout) {
    throw NullReferenceError(Format("{0}: The level at index {1} has no prefab. Set its layout in the {2}.",
                                    FormattedLoaderTypeName(), levelIndexToLoad, PrefabLevelDatabase::TypeName));
  }
  DebugLogger::Info(FormattedLoaderTypeName() + ": Loading " + layout->Name());
  Engine::World* world = Engine::World::Current();
  if (!world) throw OrlimoCommonException(FormattedLoaderTypeName() + ": There is no world to build the level in.");
  // The level's creation handlers run inside Instantiate, while the loader is still loading.
  Engine::GameObject& instance = layout->Instantiate(*world, nullptr);
  _currentLevelRuntime = Engine::Handle<Engine::GameObject>(instance);
  Extensions::ResetLocalPosRot(instance.transform());
}

void PrefabLevelLoader::Cleanup(int, const PrefabLevel&) {
  // The engine keeps no unreferenced resources to release: content assets live with the asset
  // database and built objects with their level.
  DebugLogger::Info(FormattedLoaderTypeName() + ": Cleaning up");
}

}  // namespace Zephlark::Orlimo
