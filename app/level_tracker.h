#pragma once
// Follows the levels of a run through the game's own events (loads, starts, completions) and
// keeps one record per level played, for the headless summary and the tests. Subscribes when
// made and unsubscribes when destroyed; make it after the bootstrap (the buses need their
// configuration module).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/events/event_listener.h"
#include "framework/events/level_flow_events.h"

namespace Engine {
class World;
}

namespace Zephlark::Orlimo::UpgradeSystem {
class UpgradeResource;
}

namespace Zephlark::App {

struct LevelRecord {
  int number = 0;       // the level number the player sees (virtual index + 1)
  int levelIndex = -1;  // position in the level database
  bool started = false;
  bool completed = false;
  bool success = false;
  int score = 0;
  int64_t loadedFrame = 0;
  int64_t startedFrame = -1;
  int64_t completedFrame = -1;
  float loadedAt = 0.0f;     // game time, seconds
  float completedAt = 0.0f;  // game time, seconds
  float moneyAtLoad = 0.0f;  // the saved money
  float moneyAtEnd = 0.0f;  // at the completion; the load's amount until then
  std::string stats;  // what the subsystems report at the end ("damage 2, balls thrown 31", ...)
};

class LevelTracker {
 public:
  // The saved money's name: the resource the summary reports, and its preference key.
  static constexpr const char* MoneyKey = "gold_saved";

  explicit LevelTracker(Engine::World& world);
  ~LevelTracker();
  LevelTracker(const LevelTracker&) = delete;
  LevelTracker& operator=(const LevelTracker&) = delete;

  // Called at each level's end to describe it; fills the record's `stats`.
  std::function<std::string()> describeStats;
  // Called with each finished record (the app prints it).
  std::function<void(const LevelRecord&)> onLevelFinished;

  const std::vector<LevelRecord>& levels() const { return _levels; }
  // Makes room for `count` records, so a run of known length never grows the list as it plays.
  void ReserveLevels(size_t count) { _levels.reserve(count); }
  int CompletedCount() const;
  // The saved money now: the live resource's amount, or the stored one when no level holds it.
  float Money() const;
  // The live money resource of the level on show; nullptr between levels.
  static Orlimo::UpgradeSystem::UpgradeResource* FindMoney(Engine::World& world);

  // "level 2 (index 1): success in 41.2 s, money 350 (+250), damage 2, ..."
  static std::string SummaryLine(const LevelRecord& record);

  void OnLevelLoadCompleted(Orlimo::EventSender sender, const Orlimo::LevelLoadCompletedEvent& e);
  void OnLevelStart(Orlimo::EventSender sender, const Orlimo::LevelStartEvent& e);
  void OnLevelCompleted(Orlimo::EventSender sender, const Orlimo::LevelCompletedEvent& e);

 private:
  LevelRecord* Current() { return _levels.empty() ? nullptr : &_levels.back(); }

  Engine::World& _world;
  std::vector<LevelRecord> _levels;
};

}  // namespace Zephlark::App
