#pragma once
// Events of the level flow and of level management. Each is an immutable record whose one
// constructor takes its fields in order; the empty ones are signals.

#include <string>

#include "framework/events/splash_screen_lifetime_stage.h"
#include "framework/utility/utils.h"

namespace Zephlark::Orlimo {

// The first press on the start area.
struct TappedToPlayEvent {};

// The run of a level begins.
struct LevelStartEvent {
  const int LevelIndex;
  const int VirtualIndex;

  LevelStartEvent(int levelIndex, int virtualIndex) : LevelIndex(levelIndex), VirtualIndex(virtualIndex) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("LevelIndex", LevelIndex);
    visit("VirtualIndex", VirtualIndex);
  }
};

// The character reached the finish line: the running phase ends.
struct FinishPassedEvent {};

// The second finish-line component was crossed.
struct FinishLineCrossedEvent {};

// Selects the camera view of that name.
struct ChangeCameraEvent {
  const std::string stateName;

  explicit ChangeCameraEvent(std::string stateName) : stateName(std::move(stateName)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("stateName", stateName);
  }
};

// The success menu asks for the next level, just before the load starts.
struct NextLevelRequestedEvent {};

struct NextLevelButtonClickedEvent {
  const float multiplier;

  explicit NextLevelButtonClickedEvent(float multiplier) : multiplier(multiplier) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("multiplier", multiplier);
  }
};

struct LevelEndSaveMoneyEvent {};

struct MainGatePassedEvent {};

// A level load begins.
class LevelLoadStartedEvent {
 public:
  LevelLoadStartedEvent(int currentLevelIndexBeforeLoad, int currentLevelIndexAfterLoad, bool isReload,
                        int virtualLevelIndexBeforeLoad, int virtualLevelIndexAfterLoad)
      : _currentLevelIndexBeforeLoad(currentLevelIndexBeforeLoad),
        _currentLevelIndexAfterLoad(currentLevelIndexAfterLoad),
        _isReload(isReload),
        _virtualLevelIndexBeforeLoad(virtualLevelIndexBeforeLoad),
        _virtualLevelIndexAfterLoad(virtualLevelIndexAfterLoad) {}

  int CurrentLevelIndexBeforeLoad() const { return _currentLevelIndexBeforeLoad; }
  int CurrentLevelIndexAfterLoad() const { return _currentLevelIndexAfterLoad; }
  bool IsReload() const { return _isReload; }
  int VirtualLevelIndexBeforeLoad() const { return _virtualLevelIndexBeforeLoad; }
  int VirtualLevelIndexAfterLoad() const { return _virtualLevelIndexAfterLoad; }

  template <class V>
  void VisitMembers(V&& visit) const {
    visit("CurrentLevelIndexBeforeLoad", _currentLevelIndexBeforeLoad);
    visit("CurrentLevelIndexAfterLoad", _currentLevelIndexAfterLoad);
    visit("IsReload", _isReload);
    visit("VirtualLevelIndexBeforeLoad", _virtualLevelIndexBeforeLoad);
    visit("VirtualLevelIndexAfterLoad", _virtualLevelIndexAfterLoad);
  }

 private:
  int _currentLevelIndexBeforeLoad;
  int _currentLevelIndexAfterLoad;
  bool _isReload;
  int _virtualLevelIndexBeforeLoad;
  int _virtualLevelIndexAfterLoad;
};

// A level load has finished. The level's name is built here from the index after the load
// ("Level_{index}"), not taken from the level entry.
class LevelLoadCompletedEvent {
 public:
  LevelLoadCompletedEvent(int currentLevelIndexBeforeLoad, int currentLevelIndexAfterLoad, bool isReload,
                          int virtualLevelIndexBeforeLoad, int virtualLevelIndexAfterLoad)
      : _currentLevelIndexBeforeLoad(currentLevelIndexBeforeLoad),
        _currentLevelIndexAfterLoad(currentLevelIndexAfterLoad),
        _isReload(isReload),
        _virtualLevelIndexBeforeLoad(virtualLevelIndexBeforeLoad),
        _virtualLevelIndexAfterLoad(virtualLevelIndexAfterLoad),
        _currentLevelNameAfterLoad(Utils::GetLevelName(currentLevelIndexAfterLoad)) {}

  int CurrentLevelIndexBeforeLoad() const { return _currentLevelIndexBeforeLoad; }
  int CurrentLevelIndexAfterLoad() const { return _currentLevelIndexAfterLoad; }
  bool IsReload() const { return _isReload; }
  int VirtualLevelIndexBeforeLoad() const { return _virtualLevelIndexBeforeLoad; }
  int VirtualLevelIndexAfterLoad() const { return _virtualLevelIndexAfterLoad; }
  const std::string& CurrentLevelNameAfterLoad() const { return _currentLevelNameAfterLoad; }

  template <class V>
  void VisitMembers(V&& visit) const {
    visit("CurrentLevelIndexBeforeLoad", _currentLevelIndexBeforeLoad);
    visit("CurrentLevelIndexAfterLoad", _currentLevelIndexAfterLoad);
    visit("IsReload", _isReload);
    visit("VirtualLevelIndexBeforeLoad", _virtualLevelIndexBeforeLoad);
    visit("VirtualLevelIndexAfterLoad", _virtualLevelIndexAfterLoad);
    visit("CurrentLevelNameAfterLoad", _currentLevelNameAfterLoad);
  }

 private:
  int _currentLevelIndexBeforeLoad;
  int _currentLevelIndexAfterLoad;
  bool _isReload;
  int _virtualLevelIndexBeforeLoad;
  int _virtualLevelIndexAfterLoad;
  std::string _currentLevelNameAfterLoad;
};

// The progression manager recorded a level's completion.
class LevelCompletedEvent {
 public:
  LevelCompletedEvent(int levelIndex, int virtualLevelIndex, bool isSuccess, int score)
      : _levelIndex(levelIndex), _virtualLevelIndex(virtualLevelIndex), _isSuccess(isSuccess), _score(score) {}

  int LevelIndex() const { return _levelIndex; }
  int VirtualLevelIndex() const { return _virtualLevelIndex; }
  bool IsSuccess() const { return _isSuccess; }
  int Score() const { return _score; }

  template <class V>
  void VisitMembers(V&& visit) const {
    visit("LevelIndex", _levelIndex);
    visit("VirtualLevelIndex", _virtualLevelIndex);
    visit("IsSuccess", _isSuccess);
    visit("Score", _score);
  }

 private:
  int _levelIndex;
  int _virtualLevelIndex;
  bool _isSuccess;
  int _score;
};

struct TutorialCompletedEvent {
  const int LevelIndex;

  explicit TutorialCompletedEvent(int levelIndex) : LevelIndex(levelIndex) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("LevelIndex", LevelIndex);
  }
};

struct BonusClaimedEvent {
  const int LevelIndex;

  explicit BonusClaimedEvent(int levelIndex) : LevelIndex(levelIndex) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("LevelIndex", LevelIndex);
  }
};

// The splash screen reached a stage of its life.
class SplashScreenLifetimeEvent {
 public:
  explicit SplashScreenLifetimeEvent(SplashScreenLifetimeStage lifetimeStage) : _lifetimeStage(lifetimeStage) {}

  SplashScreenLifetimeStage LifetimeStage() const { return _lifetimeStage; }

  template <class V>
  void VisitMembers(V&& visit) const {
    visit("LifetimeStage", _lifetimeStage);
  }

 private:
  SplashScreenLifetimeStage _lifetimeStage;
};

}  // namespace Zephlark::Orlimo
