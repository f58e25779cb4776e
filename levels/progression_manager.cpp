/*
 * Takes the end of a level and turns it into stored progression and an event. HandleLevelComplete
 * may refuse the call, then records the outcome, marks the loaded level handled, stores a success
 * and lastly emits LevelCompletedEvent. The handled flag is shared with the load listener, which
 * clears it on each completed load, so a level can be completed again only after a load unless the
 * checks are off. RecordPaidLevel goes through the same StoreSuccess but touches neither flag nor
 * event. The loader and database are looked up through the locator at the time of use, so they may
 * register after this module.
 */
#include "levels/progression_manager.h"

#include "engine/core/world.h"
#include "framework/core/debug_logger.h"
#include "framework/core/runtime_platform.h"
#include "framework/events/event_bus.h"
#include "framework/utility/text_format.h"
#include "levels/i_level_loader.h"
#include "levels/level_service_locator.h"

namespace Zephlark::Orlimo {

namespace {

// Throws instead of returning null, so callers can use the reference without a check of their own.
ILevelLoader& RequireLoader() {
  ILevelLoader* loader = LevelServiceLocator::Instance().ActiveLoader();
  if (!loader) {
    throw OrlimoCommonException(
        "ProgressionManager: No level loader is registered with the LevelServiceLocator. Make sure the module "
        "registry lists a level loader after the LevelServiceLocator.");
  }
  return *loader;
}

ILevelDatabase& RequireDatabase() {
  ILevelDatabase* database = LevelServiceLocator::Instance().ActiveDatabase();
  if (!database) {
    throw OrlimoCommonException(
        "ProgressionManager: No level database is registered with the LevelServiceLocator. Make sure the module "
        "registry lists a level database after the LevelServiceLocator.");
  }
  return *database;
}

// Without a current world or platform information the answer is false, which leaves the safety
// checks of HandleLevelComplete on.
bool RunsInsideEditor() {
  Engine::World* world = Engine::World::Current();
  const RuntimePlatformInfo* info = world ? world->FindService<RuntimePlatformInfo>() : nullptr;
  return info && info->isEditor;
}

}  // namespace

bool ProgressionManager::HasAnyProgressionData() {
  return LastSuccessfulLevelIndex().HasValue() || DidCompleteAtLeastOnce().HasValue();
}

int ProgressionManager::CurrentLevelIndex() { return RequireLoader().CurrentLevelIndex(); }
int ProgressionManager::VirtualCurrentLevelIndex() { return RequireLoader().VirtualCurrentLevelIndex(); }
int ProgressionManager::LevelCount() { return RequireDatabase().LevelCount(); }

// The locator has to be initialised before this runs, so the module registry must list it first. A
// second manager that registers here stops the bootstrap.
void ProgressionManager::Init() {
  SingletonModule<ProgressionManager>::Init();
  LevelServiceLocator::Instance().RegisterActiveProgressionManager(*this);
}

void ProgressionManager::InitSecondPass() {
  SingletonModule<ProgressionManager>::InitSecondPass();
  EventBus<LevelLoadCompletedEvent>::AddListener(
      EventListener<LevelLoadCompletedEvent>::Of(&ProgressionManager::ForwardLevelLoadComplete));
}

// A load announced while no manager is registered is simply ignored.
void ProgressionManager::ForwardLevelLoadComplete(EventSender sender, const LevelLoadCompletedEvent& e) {
  if (ProgressionManager* manager = TryGetInstance()) manager->OnLevelLoadComplete(sender, e);
}

void ProgressionManager::OnLevelLoadComplete(EventSender, const LevelLoadCompletedEvent&) {
  DidHandleCompleteForCurrentLevel = false;
}

void ProgressionManager::HandleLevelComplete(bool isSuccess, int score, std::optional<int> levelIndexOverride,
                                             std::optional<int> virtualLevelIndexOverride,
                                             std::optional<bool> canPerformSafetyChecks,
                                             bool canSetDidHandleCompleteForCurrentLevel,
                                             bool canSetLastSuccessfulLevelIndex,
                                             bool canSetLastSuccessfulVirtualLevelIndex,
                                             bool canSetDidCompleteAtLeastOnce, bool canSetWasLatestCompleteASuccess) {
  // Needed even with the checks off and both overrides given, since the loaded level's index
  // decides below whether the handled flag is set.
  ILevelLoader& loader = RequireLoader();
  // An explicit argument wins over the platform: passing true turns the checks on inside the
  // editor too.
  const bool safetyChecks = canPerformSafetyChecks.value_or(!RunsInsideEditor());
  // Both refusals return before anything is written, so a second call with the opposite result
  // changes neither the outcome nor the store and emits nothing.
  if (safetyChecks) {
    if (!loader.HasFirstLevelOfTheSessionLoaded()) {
      DebugLogger::Error("ProgressionManager: Cannot handle level complete, no levels are loaded yet!");
      return;
    }
    if (DidHandleCompleteForCurrentLevel) {
      DebugLogger::Warning(Format("{0}: Complete of level {1} already handled! Ignoring.", "ProgressionManager",
                                  loader.CurrentLevelIndex()));
      return;
    }
  }

  if (canSetWasLatestCompleteASuccess) WasLatestCompleteASuccess = isSuccess;

  // The overrides are independent. With level 3 and virtual index 7 loaded, an override of 2 for
  // the level alone gives 2 and 7.
  const int levelIndex = levelIndexOverride.value_or(loader.CurrentLevelIndex());
  const int virtualLevelIndex = virtualLevelIndexOverride.value_or(loader.VirtualCurrentLevelIndex());

  // An override naming another level never marks the loaded one handled.
  if (canSetDidHandleCompleteForCurrentLevel && levelIndex == loader.CurrentLevelIndex()) {
    DidHandleCompleteForCurrentLevel = true;
  }

  if (isSuccess) {
    StoreSuccess(levelIndex, virtualLevelIndex, canSetLastSuccessfulLevelIndex, canSetLastSuccessfulVirtualLevelIndex,
                 canSetDidCompleteAtLeastOnce);
  }

  // Comes last, so listeners find the outcome, the handled flag and the stored entries already
  // updated.
  EventBus<LevelCompletedEvent>::Emit(this, LevelCompletedEvent(levelIndex, virtualLevelIndex, isSuccess, score));
}

void ProgressionManager::StoreSuccess(int levelIndex, int virtualLevelIndex, bool canSetLastSuccessfulLevelIndex,
                                      bool canSetLastSuccessfulVirtualLevelIndex, bool canSetDidCompleteAtLeastOnce) {
  // The level numbers (and the levels at which slots open) move on together or not at all.
  Engine::PreferenceStore::Batch batch(CurrentPreferenceStore());
  // The batch lasts until the function returns, so the three writes belong to it.
  if (canSetLastSuccessfulLevelIndex) LastSuccessfulLevelIndex().SetValue(levelIndex);
  if (canSetLastSuccessfulVirtualLevelIndex) LastSuccessfulVirtualLevelIndex().SetValue(virtualLevelIndex);
  // Indices count from zero: of five levels, index 4 is the last because 4 + 1 = 5. Just true is
  // ever written, so finishing an earlier level later does not take the mark back.
  if (canSetDidCompleteAtLeastOnce && levelIndex + 1 == RequireDatabase().LevelCount()) {
    DidCompleteAtLeastOnce().SetValue(true);
  }
}

void ProgressionManager::RecordPaidLevel() {
  const LevelServiceLocator& locator = LevelServiceLocator::Instance();
  const ILevelLoader* loader = locator.ActiveLoader();
  // Returns quietly where HandleLevelComplete would throw or log. The database is checked here
  // because StoreSuccess would throw without one.
  if (!loader || !locator.ActiveDatabase() || !loader->HasFirstLevelOfTheSessionLoaded() ||
      loader->CurrentLevelIndex() < 0) {
    return;
  }
  StoreSuccess(loader->CurrentLevelIndex(), loader->VirtualCurrentLevelIndex(), true, true, true);
}

}  // namespace Zephlark::Orlimo
