#pragma once
// Records the end of a level: whether it was a success and, for a success, the stored progression
// the loader reads when a run starts and when it picks the next level (the last successful level
// index and virtual index, and whether the last level of the database was ever completed). The
// completion of a level must be recorded before the next level is requested.

#include <optional>

#include "engine/assets/asset_reader.h"
#include "framework/core/singleton_module.h"
#include "framework/events/event_listener.h"
#include "framework/events/level_flow_events.h"
#include "framework/prefs/preference_entry_bool.h"
#include "framework/prefs/preference_entry_int.h"
#include "framework/prefs/preference_gateway.h"

namespace Zephlark::Orlimo {

class ILevelLoader;

class ProgressionManager : public SingletonModule<ProgressionManager> {
 public:
  static constexpr const char* TypeName = "ProgressionManager";
  static constexpr const char* MenuName = "Zeph Lark/ProgressionManager";
  static constexpr const char* DefaultFileName = "ProgressionManager";

  // The completion of the loaded level has been recorded; every level load clears it.
  bool DidHandleCompleteForCurrentLevel = false;
  // The outcome of the latest recorded completion; kept across loads.
  bool WasLatestCompleteASuccess = false;

  // The shared progression entries.
  static PreferenceEntryInt& LastSuccessfulLevelIndex() {
    return PreferenceGateway::LevelManagement::LastSuccessfulLevelIndex();
  }
  static PreferenceEntryBool& DidCompleteAtLeastOnce() {
    return PreferenceGateway::LevelManagement::DidCompleteAtLeastOnce();
  }
  static PreferenceEntryInt& LastSuccessfulVirtualLevelIndex() {
    return PreferenceGateway::LevelManagement::LastSuccessfulVirtualLevelIndex();
  }
  // Whether any success was ever stored (false on a fresh install).
  static bool HasAnyProgressionData();
  // The active loader's indices and the active database's level count, through the locator.
  static int CurrentLevelIndex();
  static int VirtualCurrentLevelIndex();
  static int LevelCount();

  // Registers with the level service locator (first bootstrap pass).
  void Init() override;
  // Subscribes to LevelLoadCompletedEvent for the rest of the run (second bootstrap pass).
  void InitSecondPass() override;

  // Clears DidHandleCompleteForCurrentLevel, whatever loaded.
  void OnLevelLoadComplete(EventSender sender, const LevelLoadCompletedEvent& e);

  // Records the end of the loaded level (or of the level the overrides name) and emits
  // LevelCompletedEvent. With safety checks (on by default outside the editor) a completion
  // before any level was loaded, or a second one for the same loaded level, is refused with a
  // log line. A success writes the stored progression; a fail only the outcome and the handled
  // flag. The can-set switches leave their piece untouched when false.
  void HandleLevelComplete(bool isSuccess, int score = 0, std::optional<int> levelIndexOverride = std::nullopt,
                           std::optional<int> virtualLevelIndexOverride = std::nullopt,
                           std::optional<bool> canPerformSafetyChecks = std::nullopt,
                           bool canSetDidHandleCompleteForCurrentLevel = true,
                           bool canSetLastSuccessfulLevelIndex = true,
                           bool canSetLastSuccessfulVirtualLevelIndex = true, bool canSetDidCompleteAtLeastOnce = true,
                           bool canSetWasLatestCompleteASuccess = true);

  // Stores the loaded level as completed with success (the entries a success writes, in one
  // transaction) without marking it handled or announcing it. The level's money commits in the
  // same transaction when its plinko bonus pays it, so a relaunch after that moment starts on the
  // next level instead of playing (and paying) this one again. Nothing when no level is loaded.
  void RecordPaidLevel();

 private:
  // The three entries of a success, as one transaction; the can-set switches as above.
  static void StoreSuccess(int levelIndex, int virtualLevelIndex, bool canSetLastSuccessfulLevelIndex,
                           bool canSetLastSuccessfulVirtualLevelIndex, bool canSetDidCompleteAtLeastOnce);

  // The bus holds this function, which forwards to the registered manager, so the subscription
  // never outlives the module it serves (a new world, a test).
  static void ForwardLevelLoadComplete(EventSender sender, const LevelLoadCompletedEvent& e);
};

}  // namespace Zephlark::Orlimo
