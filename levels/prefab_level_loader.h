#pragma once
// The loader of object-template levels: a level is built at the scene root from its layout and
// destroyed when the next level loads (at the end of that frame, so the two coexist until then).

#include "engine/assets/asset_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "levels/level_loader.h"
#include "levels/prefab_level.h"
#include "levels/prefab_level_database.h"

namespace Zephlark::Orlimo {

class PrefabLevelLoader
    : public LevelLoader<PrefabLevelLoader, PrefabLevelDatabase, PrefabLevel, Engine::Handle<Engine::GameObject>> {
 public:
  static constexpr const char* TypeName = "PrefabLevelLoader";
  static constexpr const char* MenuName = "Zeph Lark/PrefabLevelLoader";
  static constexpr const char* DefaultFileName = "PrefabLevelLoader";

  // PrefabLevelDatabase::Instance().
  PrefabLevelDatabase& LevelDatabase() const override { return PrefabLevelDatabase::Instance(); }
  // The instance of the loaded level's layout; empty until the first load and once destroyed.
  Engine::Handle<Engine::GameObject> CurrentLevelRuntime() const override { return _currentLevelRuntime; }
  void SetCurrentLevelRuntime(Engine::Handle<Engine::GameObject> runtime) override { _currentLevelRuntime = runtime; }
  // Always: the previous level's instance is destroyed before the next is built.
  bool NeedUnloadBeforeLoad() const override { return true; }
  // The instance still exists.
  bool IsRuntimeLevelValid(const Engine::Handle<Engine::GameObject>& runtimeLevel) const override {
    return runtimeLevel.IsAlive();
  }

  // Destroys the previous level's instance (at the end of the frame).
  void Unload(int levelIndexToLoad, const PrefabLevel& levelInDatabaseToLoad) override;
  // Builds the entry's layout at the scene root, at local position zero and identity rotation.
  void Load(int levelIndexToLoad, const PrefabLevel& levelInDatabaseToLoad) override;
  void Cleanup(int levelIndexToLoad, const PrefabLevel& levelInDatabaseToLoad) override;

 private:
  Engine::Handle<Engine::GameObject> _currentLevelRuntime;
};

}  // namespace Zephlark::Orlimo
