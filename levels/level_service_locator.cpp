/*
 * Keeps plain pointers to at most one loader, one database and one progression manager, and hands
 * them to callers that need the active one. The three registration methods follow one pattern: the
 * same object again is only a warning, a different one throws, and a first one is logged and then
 * stored. The progression manager is paired with a weak lifetime token, so destroying it frees its
 * slot. The loader and the database are not tracked, so they must outlive their use through the
 * locator. CurrentLevelStartEvent goes through the shared instance and needs a registered loader.
 */
#include "levels/level_service_locator.h"

#include <string>
#include <typeinfo>

#include "framework/core/debug_logger.h"
#include "framework/core/type_name.h"
#include "levels/progression_manager.h"

namespace Zephlark::Orlimo {

namespace {

// Logs the registration line: the text, the offered object's class and ")".
template <class T>
void LogRegistration(const char* text, const T& offered) {
  // typeid on a reference to a polymorphic object gives its dynamic class, so a StubLevelLoader
  // offered as ILevelLoader& is logged under its own name.
  DebugLogger::Info(std::string(text) + FormatTypeName(typeid(offered)) + ")");
}

}  // namespace

ProgressionManager* LevelServiceLocator::ActiveProgressionManager() const {
  return _progressionManagerAlive.expired() ? nullptr : _activeProgressionManager;
}

void LevelServiceLocator::RegisterActiveLoader(ILevelLoader& levelLoader) {
  if (_activeLoader == &levelLoader) {
    DebugLogger::Warning("LevelServiceLocator: The same level loader is trying to register itself again. Ignoring.");
    return;
  }
  // The same object has already returned above, so a set pointer here means a different loader;
  // throwing before the assignment keeps the first one.
  if (_activeLoader) {
    throw OrlimoCommonException(
        "LevelServiceLocator: Multiple level loaders detected! Check the module registry and make sure there is only "
        "one level loader registered.");
  }
  LogRegistration("LevelServiceLocator: Registering level loader (", levelLoader);
  _activeLoader = &levelLoader;
}

void LevelServiceLocator::RegisterActiveDatabase(ILevelDatabase& levelDatabase) {
  if (_activeDatabase == &levelDatabase) {
    DebugLogger::Warning("LevelServiceLocator: The same level database is trying to register itself again. Ignoring.");
    return;
  }
  if (_activeDatabase) {
    throw OrlimoCommonException(
        "LevelServiceLocator: Multiple level databases detected! Check the module registry and make sure there is only "
        "one level database registered.");
  }
  LogRegistration("LevelServiceLocator: Registering level database (", levelDatabase);
  _activeDatabase = &levelDatabase;
}

void LevelServiceLocator::RegisterActiveProgressionManager(ProgressionManager& progressionManager) {
  // A destroyed manager counts as none, for both tests.
  ProgressionManager* current = ActiveProgressionManager();
  // Testing the stored pointer directly would mistake a new manager built at a destroyed one's
  // address for the same object and skip it.
  if (current == &progressionManager) {
    DebugLogger::Warning(
        "LevelServiceLocator: The same progression manager is trying to register itself again. Ignoring.");
    return;
  }
  if (current) {
    throw OrlimoCommonException(
        "LevelServiceLocator: Multiple progression managers detected! Check the module registry and make sure there is "
        "only one progression manager registered.");
  }
  LogRegistration("LevelServiceLocator: Registering progression manager (", progressionManager);
  // Pointer and token must change together: a new pointer beside an expired token would read as no
  // manager.
  _activeProgressionManager = &progressionManager;
  _progressionManagerAlive = progressionManager.LifetimeToken();
}

LevelStartEvent CurrentLevelStartEvent() {
  ILevelLoader* loader = LevelServiceLocator::Instance().ActiveLoader();
  if (!loader) {
    throw OrlimoCommonException(
        "LevelServiceLocator: No level loader is registered, so there is no current level. Make sure the module "
        "registry lists a level loader after the LevelServiceLocator.");
  }
  return LevelStartEvent(loader->CurrentLevelIndex(), loader->VirtualCurrentLevelIndex());
}

}  // namespace Zephlark::Orlimo
