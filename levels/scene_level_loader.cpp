/*
 * Turns level loads and unloads into scene operations on the current world. Load keeps a handle
 * with the scene path and its pending operation, and Unload later uses that handle to find what to
 * remove, so it has to run before Load replaces the handle.
 */
#include "levels/scene_level_loader.h"

#include <string>

namespace Zephlark::Orlimo {

namespace {

Engine::World& RequireWorld() {
  Engine::World* world = Engine::World::Current();
  if (!world) throw OrlimoCommonException("SceneLevelLoader: There is no world to load scenes in.");
  return *world;
}

}  // namespace

void SceneLevelLoader::Read(Engine::AssetReader& reader) {
  LevelLoader::Read(reader);
  LevelSceneLoadMode = reader.Enum("LevelSceneLoadMode", LoadSceneModeNames, LevelSceneLoadMode);
}

bool SceneLevelLoader::NeedUnloadBeforeLoad() const {
  switch (LevelSceneLoadMode) {
    case Engine::LoadSceneMode::Single: return false;
    case Engine::LoadSceneMode::Additive: return true;
  }
  const std::string value = std::to_string(static_cast<int>(LevelSceneLoadMode));
  throw ArgumentOutOfRangeError("LevelSceneLoadMode", value,
                                "LevelSceneLoadMode is out of range with a value of " + value);
}

// Both parameters describe the level about to load and are ignored; the scene to remove comes from
// the stored handle.
void SceneLevelLoader::Unload(int, const SceneLevel&) {
  DebugLogger::Info(FormattedLoaderTypeName() + ": Unloading " + _currentLevelRuntime.path());
  Engine::World& world = RequireWorld();
  if (Engine::Scene* scene = _currentLevelRuntime.scene(); scene && scene->isLoaded()) {
    world.UnloadScene(scene);
    return;
  }
  // The previous level's scene is not built yet (two loads within one frame): unload it as soon
  // as it is, so it never lingers beside the new level.
  if (const std::shared_ptr<Engine::SceneOperation>& load = _currentLevelRuntime.operation(); load && !load->isDone) {
    Engine::World* owner = &world;
    // The callback already set on the operation is moved into the new one and runs first, so its
    // owner still learns of the finished load.
    load->completed = [owner, then = std::move(load->completed)](Engine::SceneOperation& op) {
      if (then) then(op);
      // Tested after the earlier callback, which may have unloaded the scene itself.
      if (op.scene && op.scene->isLoaded()) owner->UnloadScene(op.scene);
    };
  }
}

void SceneLevelLoader::Load(int, const SceneLevel& levelInDatabaseToLoad) {
  const std::string& path = levelInDatabaseToLoad.SceneReference().ScenePath();
  DebugLogger::Info(FormattedLoaderTypeName() + ": Loading " + path);
  _currentLevelRuntime = LevelSceneHandle(path, RequireWorld().LoadScene(path, LevelSceneLoadMode));
}

void SceneLevelLoader::Cleanup(int, const SceneLevel&) {
  // The engine keeps no unreferenced resources to release (see PrefabLevelLoader::Cleanup).
  DebugLogger::Info(FormattedLoaderTypeName() + ": Cleaning up");
}

}  // namespace Zephlark::Orlimo
