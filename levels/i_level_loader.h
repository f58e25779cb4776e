#pragma once
// The active level loader, as the rest of the game uses it (through
// LevelServiceLocator::Instance().ActiveLoader()): which level is loaded, with its database index
// and its ever-growing virtual index (the player's level number minus one), and the requests to
// load the first, next, same or a chosen level. Every request runs to its end within the call and
// announces itself with LevelLoadStartedEvent and LevelLoadCompletedEvent.

#include <optional>

#include "levels/level_load_method_after_completion.h"
#include "levels/virtual_level_index_persistence.h"

namespace Zephlark::Orlimo {

class ILevelLoader {
 public:
  virtual ~ILevelLoader() = default;

  // How levels follow one another once the last level of the database has been completed.
  virtual Orlimo::LevelLoadMethodAfterCompletion LevelLoadMethodAfterCompletion() const = 0;
  // Whether the virtual index was restored from the stored progression at start.
  virtual Orlimo::VirtualLevelIndexPersistence VirtualLevelIndexPersistence() const = 0;
  // True while a load runs (its events' listeners see it true).
  virtual bool IsLoading() const = 0;
  // Randomized after completion, and the last level of the database was completed once.
  virtual bool IsInRandomLevelMode() const = 0;
  // Virtual index of the loaded level (-1 before the first load when nothing was restored).
  virtual int VirtualCurrentLevelIndex() const = 0;
  // Database index of the loaded level; -1 while no level was loaded in this run.
  virtual int CurrentLevelIndex() const = 0;
  // Set by the first LoadFirstLevel call of the run, never cleared.
  virtual bool HasFirstLevelOfTheSessionLoaded() const = 0;

  // The first, the next or the same level, depending on the run and the last recorded completion.
  virtual void SmartLoad() = 0;
  // The level a run starts with.
  virtual void LoadFirstLevel() = 0;
  // The current level again, keeping its virtual index.
  virtual void ReloadCurrentLevel() = 0;
  // The level after the current one (or a random one in random mode).
  virtual void LoadNextLevel() = 0;
  // The level at `levelIndex` (corrected into range). With `isReload` absent it is a reload when
  // the corrected index is the current one; with `overwriteVirtualIndex` the virtual index
  // becomes the level index.
  virtual void LoadLevelWithIndex(int levelIndex, std::optional<bool> isReload = std::nullopt,
                                  bool overwriteVirtualIndex = false) = 0;

 protected:
  ILevelLoader() = default;
};

}  // namespace Zephlark::Orlimo
