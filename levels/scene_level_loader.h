#pragma once
// The loader of scene levels: a level is a scene loaded through the world's scene loading, in
// Single mode (replacing every loaded scene, so no unload is needed) or Additive mode (beside the
// game's scenes, unloading the previous level's scene first). The world finishes a load on a
// later frame, so the level's objects do not exist yet when LevelLoadCompletedEvent is emitted.

#include "engine/assets/asset_reader.h"
#include "engine/core/scene.h"
#include "levels/level_loader.h"
#include "levels/level_scene_handle.h"
#include "levels/scene_level.h"
#include "levels/scene_level_database.h"

namespace Zephlark::Orlimo {

inline constexpr Engine::EnumName<Engine::LoadSceneMode> LoadSceneModeNames[] = {
    {"Single", Engine::LoadSceneMode::Single},
    {"Additive", Engine::LoadSceneMode::Additive},
};

class SceneLevelLoader : public LevelLoader<SceneLevelLoader, SceneLevelDatabase, SceneLevel, LevelSceneHandle> {
 public:
  static constexpr const char* TypeName = "SceneLevelLoader";
  static constexpr const char* MenuName = "Zeph Lark/SceneLevelLoader";
  static constexpr const char* DefaultFileName = "SceneLevelLoader";

  // Editor-set ("LevelSceneLoadMode" in content); Single by default.
  Engine::LoadSceneMode LevelSceneLoadMode = Engine::LoadSceneMode::Single;

  void Read(Engine::AssetReader& reader) override;

  // SceneLevelDatabase::Instance().
  SceneLevelDatabase& LevelDatabase() const override { return SceneLevelDatabase::Instance(); }
  // The loaded level's scene; the invalid handle until the first load.
  LevelSceneHandle CurrentLevelRuntime() const override { return _currentLevelRuntime; }
  void SetCurrentLevelRuntime(LevelSceneHandle runtime) override { _currentLevelRuntime = std::move(runtime); }
  // False for Single, true for Additive; any other mode value raises ArgumentOutOfRangeError.
  bool NeedUnloadBeforeLoad() const override;
  bool IsRuntimeLevelValid(const LevelSceneHandle& runtimeLevel) const override { return runtimeLevel.IsValid(); }

  // Starts the unload of the previous level's scene, with every object in it; does not wait.
  void Unload(int levelIndexToLoad, const SceneLevel& levelInDatabaseToLoad) override;
  // Requests the entry's scene in LevelSceneLoadMode; the world builds it on a later frame.
  void Load(int levelIndexToLoad, const SceneLevel& levelInDatabaseToLoad) override;
  void Cleanup(int levelIndexToLoad, const SceneLevel& levelInDatabaseToLoad) override;

 private:
  LevelSceneHandle _currentLevelRuntime;
};

}  // namespace Zephlark::Orlimo
