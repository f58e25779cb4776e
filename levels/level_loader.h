#pragma once
// The level loader shared by both kinds of level: it decides which entry of its database to load
// (the first level of a run, the next one, the same one again, or a chosen index), keeps the
// loaded level's database index and its virtual index (a count that keeps growing while the
// database index wraps around or jumps at random), and announces every load with
// LevelLoadStartedEvent and LevelLoadCompletedEvent, whose sender is the loader as ILevelLoader.
//
// Levels follow the database order; tutorials are skipped once the last level of the database
// has been completed, and from then on, in Randomized mode, levels come in random order. The
// random draws use the world's shared generator; the state before each accepted draw is stored
// under "level_loader_random_state", so the first level of the next run repeats the last draw.
//
// A concrete loader supplies its database, its run-time level and the unload, load and clean-up
// steps:
//
//   class PrefabLevelLoader
//       : public LevelLoader<PrefabLevelLoader, PrefabLevelDatabase, PrefabLevel, Engine::Handle<Engine::GameObject>> {
//     ...
//   };

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "framework/core/debug_logger.h"
#include "framework/core/singleton_module.h"
#include "framework/core/type_name.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"
#include "framework/prefs/preference_entry_bool.h"
#include "framework/prefs/preference_entry_int.h"
#include "framework/prefs/preference_entry_string.h"
#include "framework/prefs/preference_gateway.h"
#include "framework/prefs/stored_value_check.h"
#include "framework/utility/extensions.h"
#include "framework/utility/text_format.h"
#include "levels/i_level_loader.h"
#include "levels/level_service_locator.h"
#include "levels/level_type.h"
#include "levels/progression_manager.h"

namespace Zephlark::Orlimo {

// How the loader's switches are spelt in content.
inline constexpr Engine::EnumName<LevelLoadMethodAfterCompletion> LevelLoadMethodAfterCompletionNames[] = {
    {"Linear", LevelLoadMethodAfterCompletion::Linear},
    {"Randomized", LevelLoadMethodAfterCompletion::Randomized},
};
inline constexpr Engine::EnumName<VirtualLevelIndexPersistence> VirtualLevelIndexPersistenceNames[] = {
    {"Volatile", VirtualLevelIndexPersistence::Volatile},
    {"Persistent", VirtualLevelIndexPersistence::Persistent},
};

template <class TLoader, class TDatabase, class TLevelInDatabase, class TLevelRuntime>
class LevelLoader : public SingletonModule<TLoader>, public ILevelLoader {
 public:
  // Where the random generator's state is stored (the JSON object of its four words).
  static constexpr std::string_view RandomStateKey = "level_loader_random_state";
  // The highest virtual index a save may hold (a billion levels); beyond it the level numbers
  // would overflow. A stored one outside -1 to this is brought into it, with a warning.
  static constexpr int MaxVirtualLevelIndex = 1000000000;
  // Rounds of a level choice before it gives up with PossibleInfiniteLoopException.
  static constexpr int MaxChoiceRounds = 499;

  // "PrefabLevelLoader" or "SceneLevelLoader": the prefix of the concrete loaders' lines.
  static const std::string& FormattedLoaderTypeName() { return Orlimo::FormattedTypeName<TLoader>(); }
  // FormattedLoaderTypeName() followed by " (base)": the prefix of this base's lines.
  static const std::string& FormattedBaseLogPrefix() {
    static const std::string prefix = FormattedLoaderTypeName() + " (base)";
    return prefix;
  }

  // Editor-set ("levelLoadMethodAfterCompletion", "virtualLevelIndexPersistence" in content).
  Orlimo::LevelLoadMethodAfterCompletion levelLoadMethodAfterCompletion =
      Orlimo::LevelLoadMethodAfterCompletion::Randomized;
  Orlimo::VirtualLevelIndexPersistence virtualLevelIndexPersistence = Orlimo::VirtualLevelIndexPersistence::Persistent;

  // The shared progression entries (read here, written by the progression manager).
  static PreferenceEntryInt& LastSuccessfulLevelIndex() {
    return PreferenceGateway::LevelManagement::LastSuccessfulLevelIndex();
  }
  static PreferenceEntryBool& DidCompleteAtLeastOnce() {
    return PreferenceGateway::LevelManagement::DidCompleteAtLeastOnce();
  }
  static PreferenceEntryInt& LastSuccessfulVirtualLevelIndex() {
    return PreferenceGateway::LevelManagement::LastSuccessfulVirtualLevelIndex();
  }

  void Read(Engine::AssetReader& reader) override {
    SingletonModule<TLoader>::Read(reader);
    levelLoadMethodAfterCompletion = reader.Enum("levelLoadMethodAfterCompletion", LevelLoadMethodAfterCompletionNames,
                                                 levelLoadMethodAfterCompletion);
    virtualLevelIndexPersistence =
        reader.Enum("virtualLevelIndexPersistence", VirtualLevelIndexPersistenceNames, virtualLevelIndexPersistence);
  }

  // ---- ILevelLoader ----
  Orlimo::LevelLoadMethodAfterCompletion LevelLoadMethodAfterCompletion() const override {
    return levelLoadMethodAfterCompletion;
  }
  Orlimo::VirtualLevelIndexPersistence VirtualLevelIndexPersistence() const override {
    return virtualLevelIndexPersistence;
  }
  bool IsLoading() const override { return _isLoading; }
  bool IsInRandomLevelMode() const override {
    return levelLoadMethodAfterCompletion == Orlimo::LevelLoadMethodAfterCompletion::Randomized &&
           DidCompleteAtLeastOnce().HasValue() && DidCompleteAtLeastOnce().Value();
  }
  int VirtualCurrentLevelIndex() const override { return _virtualCurrentLevelIndex; }
  int CurrentLevelIndex() const override { return _currentLevelIndex; }
  bool HasFirstLevelOfTheSessionLoaded() const override { return _hasFirstLevelOfTheSessionLoaded; }

  void SmartLoad() override {
    ProgressionManager* progression = LevelServiceLocator::Instance().ActiveProgressionManager();
    if (!_hasFirstLevelOfTheSessionLoaded) {
      DebugLogger::Info(
          FormattedBaseLogPrefix() +
          ".SmartLoad: Calling LoadFirstLevel.\nBecause the first level of the session is not loaded yet.");
      LoadFirstLevel();
      return;
    }
    if (!progression) {
      throw OrlimoCommonException(
          FormattedBaseLogPrefix() +
          ".SmartLoad: No ProgressionManager is registered with the LevelServiceLocator, so the "
          "completion of the current level is unknown. Add a ProgressionManager to the module "
          "registry.");
    }
    if (!progression->DidHandleCompleteForCurrentLevel) {
      throw OrlimoCommonException(
          FormattedBaseLogPrefix() +
          ".SmartLoad: The first level of the session is already loaded, and the current level is not completed yet. "
          "Cannot decide what to do.\nWhen a level is presently loaded, you need to call HandleLevelComplete on the "
          "active ProgressionManager to declare the current level as completed before trying to load a new level.");
    }
    if (progression->WasLatestCompleteASuccess) {
      DebugLogger::Info(FormattedBaseLogPrefix() +
                        ".SmartLoad: Calling LoadNextLevel.\nBecause the first level of the session is already loaded "
                        "before, and the current level was completed with a success.");
      LoadNextLevel();
    } else {
      DebugLogger::Info(FormattedBaseLogPrefix() +
                        ".SmartLoad: Calling ReloadCurrentLevel.\nBecause the first level of the session is already "
                        "loaded before, and the current level was completed with a fail.");
      ReloadCurrentLevel();
    }
  }

  void LoadFirstLevel() override {
    if (_hasFirstLevelOfTheSessionLoaded) {
      DebugLogger::Warning(FormattedBaseLogPrefix() +
                           ": LoadFirstLevel is called, but first level has already loaded. Continuing anyway.");
    }
    _hasFirstLevelOfTheSessionLoaded = true;
    int index;
    if (IsInRandomLevelMode()) {
      // Repeats the last accepted draw of an earlier run, which left out the level completed just
      // before it: the run resumes on that level. A level recorded as completed when its bonus
      // paid (the relaunch after a crash in its sack shop) is left out the same way, so the draw
      // moves on from it instead of replaying it.
      TryLoadRandomState();
      const bool leaveOutLast = LastSuccessfulLevelIndex().HasValue() && LevelDatabase().LevelCount() > 1;
      index = GetRandomLevelIndexExcept(leaveOutLast ? StoredLastSuccessfulLevelIndex() : _currentLevelIndex);
    } else if (LastSuccessfulLevelIndex().HasValue()) {
      index = GetLinearNextLevelIndex(StoredLastSuccessfulLevelIndex());
    } else {
      index = 0;
    }
    LoadLevelWithIndex(index, false, false);
  }

  void ReloadCurrentLevel() override { LoadLevelWithIndex(_currentLevelIndex, true, false); }

  void LoadNextLevel() override {
    const int index = IsInRandomLevelMode() && LevelDatabase().LevelCount() > 1
                          ? GetRandomLevelIndexExceptCurrent()
                          : GetLinearNextLevelIndex(_currentLevelIndex);
    LoadLevelWithIndex(index, false, false);
  }

  void LoadLevelWithIndex(int levelIndex, std::optional<bool> isReload = std::nullopt,
                          bool overwriteVirtualIndex = false) override {
    if (_isLoading) {
      DebugLogger::Error(FormattedBaseLogPrefix() + ": Already loading a level! Ignoring load request.");
      return;
    }
    const int levelCount = LevelDatabase().LevelCount();
    if (levelCount <= 0) {
      // Nothing to load; the database already reported itself as empty when it initialised.
      DebugLogger::Error(Format("{0}: Cannot load level {1}, the level database has no levels.",
                                FormattedBaseLogPrefix(), levelIndex));
      return;
    }
    int corrected = levelIndex;
    if (levelIndex < 0) {
      DebugLogger::Warning(
          Format("{0}: Level index negative. Given: {1}. Assuming 0.", FormattedBaseLogPrefix(), levelIndex));
      corrected = 0;
    } else if (levelIndex > levelCount - 1) {
      DebugLogger::Warning(Format("{0}: Level index too high. Given: {1} LevelCount: {2}. Applying modulo operator.",
                                  FormattedBaseLogPrefix(), levelIndex, levelCount));
      corrected = levelIndex % levelCount;
    }
    LoadRoutine(corrected, isReload.value_or(corrected == _currentLevelIndex), overwriteVirtualIndex);
  }

  // ---- what the concrete loader supplies ----
  // The database the loader loads from.
  virtual TDatabase& LevelDatabase() const = 0;
  // The loaded level at run time.
  virtual TLevelRuntime CurrentLevelRuntime() const = 0;
  virtual void SetCurrentLevelRuntime(TLevelRuntime runtime) = 0;
  // Whether the previous level must be unloaded before the next one is loaded.
  virtual bool NeedUnloadBeforeLoad() const = 0;
  // The steps of a load, each given the level about to be loaded; the defaults do nothing.
  // Unload removes CurrentLevelRuntime(), which still holds the previous level.
  virtual void Prepare(int levelIndexToLoad, const TLevelInDatabase& levelInDatabaseToLoad) {
    (void)levelIndexToLoad, (void)levelInDatabaseToLoad;
  }
  virtual void Unload(int levelIndexToLoad, const TLevelInDatabase& levelInDatabaseToLoad) {
    (void)levelIndexToLoad, (void)levelInDatabaseToLoad;
  }
  virtual void Load(int levelIndexToLoad, const TLevelInDatabase& levelInDatabaseToLoad) {
    (void)levelIndexToLoad, (void)levelInDatabaseToLoad;
  }
  virtual void Cleanup(int levelIndexToLoad, const TLevelInDatabase& levelInDatabaseToLoad) {
    (void)levelIndexToLoad, (void)levelInDatabaseToLoad;
  }
  // Whether a run-time level is still alive.
  virtual bool IsRuntimeLevelValid(const TLevelRuntime& runtimeLevel) const = 0;

  // The database entry of the loaded level.
  TLevelInDatabase& CurrentLevelInDatabase() { return LevelDatabase().GetLevelWithIndex(_currentLevelIndex); }

  // Registers with the locator (a second loader raises there) and restores the virtual index.
  void Init() override {
    SingletonModule<TLoader>::Init();
    LevelServiceLocator::Instance().RegisterActiveLoader(*this);

    const std::string persistence = ToString(virtualLevelIndexPersistence);
    if (virtualLevelIndexPersistence != Orlimo::VirtualLevelIndexPersistence::Persistent) {
      DebugLogger::Info(Format("{0}: Skipping virtual level index recovery because {1} is {2}.",
                               FormattedBaseLogPrefix(), "VirtualLevelIndexPersistence", persistence));
      _virtualCurrentLevelIndex = -1;
    } else if (LastSuccessfulVirtualLevelIndex().HasValue()) {
      // A damaged save's number must leave room for the levels still to come.
      const int stored = CheckedStoredInt(LastSuccessfulVirtualLevelIndex().Key(), LastSuccessfulVirtualLevelIndex().Value(),
                                          -1, MaxVirtualLevelIndex,
                                          std::clamp(LastSuccessfulVirtualLevelIndex().Value(), -1, MaxVirtualLevelIndex));
      DebugLogger::Info(Format("{0}: Recovering virtual level index because {1} is {2} and found {3} of {4}.",
                               FormattedBaseLogPrefix(), "VirtualLevelIndexPersistence", persistence,
                               "LastSuccessfulVirtualLevelIndex", stored));
      // The last success's number; the first load of the run adds one.
      _virtualCurrentLevelIndex = stored;
    } else {
      DebugLogger::Info(Format(
          "{0}: Skipping virtual level index recovery because {1} is {2}, but {3} does not have a value.",
          FormattedBaseLogPrefix(), "VirtualLevelIndexPersistence", persistence, "LastSuccessfulVirtualLevelIndex"));
      _virtualCurrentLevelIndex = -1;
    }
  }

 protected:
  // The next index after `li` in database order, wrapping to 0; once the database was completed,
  // tutorials are skipped.
  int GetLinearNextLevelIndex(int li) const {
    const int levelCount = LevelDatabase().LevelCount();
    if (levelCount <= 0) return 0;  // refused by LoadLevelWithIndex
    for (int round = 0; round < MaxChoiceRounds; ++round) {
      // A stored index below -1 (damaged preferences) still lands in range.
      li = Extensions::ModuloNonNegative(li + 1, levelCount);
      if (!DidCompleteAtLeastOnce().Value()) return li;
      if (IsTutorial(li)) continue;
      return li;
    }
    throw PossibleInfiniteLoopException();
  }

  // A random index that is neither the current one nor a tutorial; the generator state before the
  // accepted draw is stored.
  int GetRandomLevelIndexExceptCurrent() { return GetRandomLevelIndexExcept(_currentLevelIndex); }

  // A random index that is neither `except` nor a tutorial; the generator state before the
  // accepted draw is stored.
  int GetRandomLevelIndexExcept(int except) {
    const int levelCount = LevelDatabase().LevelCount();
    if (levelCount <= 0) return 0;  // refused by LoadLevelWithIndex
    Engine::Random& random = SharedRandom();
    for (int round = 0; round < MaxChoiceRounds; ++round) {
      const Engine::RandomState before = random.GetState();
      const int index = random.Range(0, levelCount);
      if (index != except && !IsTutorial(index)) {
        SaveRandomState(before);
        return index;
      }
    }
    throw PossibleInfiniteLoopException();
  }

  // Writes the generator state to "level_loader_random_state".
  void SaveRandomState(const Engine::RandomState& state) { _randomState.SetValue(state.ToJson()); }

  // Restores the stored generator state; false when none is stored or it cannot be read (then
  // with a warning, and the generator is left as it was).
  bool TryLoadRandomState() {
    const std::optional<std::string> text = _randomState.Value();
    if (!_randomState.HasValue() || !text) return false;
    const std::optional<Engine::RandomState> state = Engine::RandomState::FromJson(*text);
    if (!state || !SharedRandom().SetState(*state)) {
      DebugLogger::Warning(Format("{0}: The stored random state under {1} cannot be read. Ignoring it.",
                                  FormattedBaseLogPrefix(), _randomState.Key()));
      return false;
    }
    return true;
  }

 private:
  // Clears IsLoading however the routine ends, so a failing step does not refuse every later load.
  struct LoadingScope {
    bool& flag;
    explicit LoadingScope(bool& f) : flag(f) { flag = true; }
    ~LoadingScope() { flag = false; }
  };

  // The stored index of the last success, brought into the database (by the modulo, as the next
  // level's choice would) with a warning when a damaged save holds one outside it.
  int StoredLastSuccessfulLevelIndex() const {
    const int stored = LastSuccessfulLevelIndex().Value();
    const int levelCount = LevelDatabase().LevelCount();
    if (levelCount <= 0) return -1;
    return CheckedStoredInt(LastSuccessfulLevelIndex().Key(), stored, -1, levelCount - 1,
                            Extensions::ModuloNonNegative(stored, levelCount));
  }

  bool IsTutorial(int index) const { return LevelDatabase().Item(index).LevelType() == Orlimo::LevelType::Tutorial; }

  static Engine::Random& SharedRandom() {
    Engine::World* world = Engine::World::Current();
    if (!world)
      throw OrlimoCommonException(FormattedBaseLogPrefix() + ": There is no world whose random generator to use.");
    return world->random();
  }

  // Runs to its end within the call; the events' listeners and the steps run while IsLoading().
  void LoadRoutine(int levelIndexToLoad, bool isReload, bool overwriteVirtualIndex) {
    LoadingScope loading(_isLoading);
    const TLevelRuntime previousLevelRuntime = CurrentLevelRuntime();
    const int previousLevelIndex = _currentLevelIndex;
    const TLevelInDatabase entry = LevelDatabase().Levels()[static_cast<size_t>(levelIndexToLoad)];
    const int previousVirtualIndex = _virtualCurrentLevelIndex;
    const int newVirtualIndex = overwriteVirtualIndex ? levelIndexToLoad
                                : isReload            ? previousVirtualIndex
                                                      : previousVirtualIndex + 1;
    const ILevelLoader* sender = this;

    EventBus<LevelLoadStartedEvent>::Emit(sender, LevelLoadStartedEvent(previousLevelIndex, levelIndexToLoad, isReload,
                                                                        previousVirtualIndex, newVirtualIndex));
    Prepare(levelIndexToLoad, entry);

    if (!NeedUnloadBeforeLoad()) {
      DebugLogger::Info(FormattedBaseLogPrefix() +
                        ": Skipping unload because the loader specified it doesn't need an unload call.");
    } else if (previousLevelIndex < 0) {
      DebugLogger::Info(Format("{0}: Skipping unload because {1} is {2}.", FormattedBaseLogPrefix(),
                               "previousLevelIndex", previousLevelIndex));
    } else if (IsRuntimeLevelValid(previousLevelRuntime)) {
      Unload(levelIndexToLoad, entry);
    } else {
      DebugLogger::Error(Format("{0}: Skipping unload because {1} is {2}, but {3} is invalid!",
                                FormattedBaseLogPrefix(), "previousLevelIndex", previousLevelIndex,
                                "previousLevelRuntime"));
    }

    _currentLevelIndex = levelIndexToLoad;
    _virtualCurrentLevelIndex = newVirtualIndex;
    Load(levelIndexToLoad, entry);
    Cleanup(levelIndexToLoad, entry);

    EventBus<LevelLoadCompletedEvent>::Emit(
        sender,
        LevelLoadCompletedEvent(previousLevelIndex, levelIndexToLoad, isReload, previousVirtualIndex, newVirtualIndex));
  }

  bool _isLoading = false;
  int _virtualCurrentLevelIndex = -1;
  int _currentLevelIndex = -1;
  bool _hasFirstLevelOfTheSessionLoaded = false;
  PreferenceEntryString _randomState{RandomStateKey};
};

}  // namespace Zephlark::Orlimo
