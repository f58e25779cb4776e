#pragma once
// The one place where the active level loader, level database and progression manager are found.
// Each registers itself during the bootstrap (the loader and the progression manager in the first
// pass, the database in the second), so the locator must stand before them in the module
// registry. There is no unregistering; a second, different object of a kind is a configuration
// error.

#include <memory>

#include "framework/core/singleton_module.h"
#include "framework/events/level_flow_events.h"
#include "levels/i_level_database.h"
#include "levels/i_level_loader.h"

namespace Zephlark::Orlimo {

class ProgressionManager;

class LevelServiceLocator : public SingletonModule<LevelServiceLocator> {
 public:
  static constexpr const char* TypeName = "LevelServiceLocator";
  static constexpr const char* MenuName = "Zeph Lark/LevelServiceLocator";
  static constexpr const char* DefaultFileName = "LevelServiceLocator";

  // The registered loader; nullptr until one registers.
  ILevelLoader* ActiveLoader() const { return _activeLoader; }
  // The registered database; nullptr until one registers.
  ILevelDatabase* ActiveDatabase() const { return _activeDatabase; }
  // The registered progression manager; nullptr until it registers, and again once that module
  // has been destroyed.
  ProgressionManager* ActiveProgressionManager() const;

  // The same object again logs a warning and changes nothing; another object of the kind raises
  // OrlimoCommonException and leaves the first registered. The loader and the database are
  // compared by address; the progression manager by address among live modules.
  void RegisterActiveLoader(ILevelLoader& levelLoader);
  void RegisterActiveDatabase(ILevelDatabase& levelDatabase);
  void RegisterActiveProgressionManager(ProgressionManager& progressionManager);

 private:
  ILevelLoader* _activeLoader = nullptr;
  ILevelDatabase* _activeDatabase = nullptr;
  ProgressionManager* _activeProgressionManager = nullptr;
  std::weak_ptr<const void> _progressionManagerAlive;
};

// LevelStartEvent for the loaded level: the active loader's CurrentLevelIndex and
// VirtualCurrentLevelIndex. Raises OrlimoCommonException when no loader is registered.
LevelStartEvent CurrentLevelStartEvent();

}  // namespace Zephlark::Orlimo
