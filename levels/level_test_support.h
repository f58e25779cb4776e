#pragma once
// Shared set-up of the level management tests: a fresh world whose content comes from memory
// files (with every framework and level asset type registered), the module registry written from
// a list of module paths, and a recorder of the level events in the order they were emitted.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "framework/core/bootstrapper.h"
#include "framework/core/core_asset_types.h"
#include "framework/core/static_state.h"
#include "framework/events/event_asset_types.h"
#include "framework/events/event_bus.h"
#include "framework/events/event_test_support.h"
#include "framework/events/level_flow_events.h"
#include "levels/i_level_database.h"
#include "levels/i_level_loader.h"
#include "levels/level_asset_types.h"

namespace Zephlark::Orlimo::LevelTests {

// Clears the framework's process-wide state before and after a case.
struct StaticStateGuard {
  StaticStateGuard() { ResetStaticState(); }
  ~StaticStateGuard() { ResetStaticState(); }
};

// Content in memory over a world. The event bus module is always at "modules/EventBus".
class ContentWorld {
 public:
  // With a store file the preferences live in that SQLite file (a restart opens it again);
  // without one in memory.
  explicit ContentWorld(const std::filesystem::path* storeFile = nullptr) {
    if (storeFile) world.SetPreferences(Engine::SqlitePreferenceStore::Open(*storeFile, world.log()));
    auto db = std::make_unique<Engine::AssetDatabase>("/nonexistent-level-test-root", world.log());
    RegisterCoreAssetTypes(db->Types());
    RegisterEventAssetTypes(db->Types());
    RegisterLevelAssetTypes(db->Types());
    assets = db.get();
    world.SetAssets(std::move(db));
    Write("modules/EventBus", R"({"type": "EventBusConfigModule", "logEmit": false})");
  }

  void Write(const std::string& path, std::string text) { assets->AddMemoryFile(path, std::move(text)); }

  // Writes the registry: the event bus module first, then `modules` in order.
  void WriteRegistry(const std::vector<std::string>& modules) {
    std::string list = "\"modules/EventBus\"";
    for (const std::string& m : modules) list += ", \"" + m + "\"";
    Write("ModuleRegistry", R"({"type": "ModuleRegistry", "modules": [)" + list + "]}");
  }

  size_t Count(Engine::LogSeverity severity, std::string_view part = {}) { return world.log().Count(severity, part); }
  // Whether a line of that severity reads exactly `text`.
  bool HasLine(Engine::LogSeverity severity, std::string_view text) {
    for (const Engine::LogRecord& r : world.log().Records()) {
      if (r.severity == severity && r.text == text) return true;
    }
    return false;
  }

  Engine::World world;
  Engine::AssetDatabase* assets = nullptr;
};

// Records the level events as short texts: "started 0->2 reload=0 v 4->5", "completed 0->2 ...
// Level_2", "level-completed 2 v5 success=1 score=0".
class LevelEventRecorder {
 public:
  LevelEventRecorder() {
    _subscriptions.Add<LevelLoadStartedEvent, &LevelEventRecorder::OnStarted>(this);
    _subscriptions.Add<LevelLoadCompletedEvent, &LevelEventRecorder::OnCompleted>(this);
    _subscriptions.Add<LevelCompletedEvent, &LevelEventRecorder::OnLevelCompleted>(this);
  }

  std::vector<std::string> events;
  std::vector<EventSender> senders;

 private:
  static std::string Indices(int before, int after, bool reload, int vBefore, int vAfter) {
    return std::to_string(before) + "->" + std::to_string(after) + " reload=" + std::to_string(reload) + " v " +
           std::to_string(vBefore) + "->" + std::to_string(vAfter);
  }
  void OnStarted(EventSender sender, const LevelLoadStartedEvent& e) {
    senders.push_back(sender);
    events.push_back("started " + Indices(e.CurrentLevelIndexBeforeLoad(), e.CurrentLevelIndexAfterLoad(), e.IsReload(),
                                          e.VirtualLevelIndexBeforeLoad(), e.VirtualLevelIndexAfterLoad()));
  }
  void OnCompleted(EventSender sender, const LevelLoadCompletedEvent& e) {
    senders.push_back(sender);
    events.push_back("completed " +
                     Indices(e.CurrentLevelIndexBeforeLoad(), e.CurrentLevelIndexAfterLoad(), e.IsReload(),
                             e.VirtualLevelIndexBeforeLoad(), e.VirtualLevelIndexAfterLoad()) +
                     " " + e.CurrentLevelNameAfterLoad());
  }
  void OnLevelCompleted(EventSender sender, const LevelCompletedEvent& e) {
    senders.push_back(sender);
    events.push_back("level-completed " + std::to_string(e.LevelIndex()) + " v" +
                     std::to_string(e.VirtualLevelIndex()) + " success=" + std::to_string(e.IsSuccess()) +
                     " score=" + std::to_string(e.Score()));
  }

  EventTests::EventSubscriptions _subscriptions;
};

// A loader that only reports the indices a test sets; its load requests are counted.
class StubLevelLoader : public ILevelLoader {
 public:
  int current = -1;
  int virtualIndex = -1;
  bool firstLoaded = false;
  int loadRequests = 0;

  Orlimo::LevelLoadMethodAfterCompletion LevelLoadMethodAfterCompletion() const override {
    return Orlimo::LevelLoadMethodAfterCompletion::Linear;
  }
  Orlimo::VirtualLevelIndexPersistence VirtualLevelIndexPersistence() const override {
    return Orlimo::VirtualLevelIndexPersistence::Volatile;
  }
  bool IsLoading() const override { return false; }
  bool IsInRandomLevelMode() const override { return false; }
  int VirtualCurrentLevelIndex() const override { return virtualIndex; }
  int CurrentLevelIndex() const override { return current; }
  bool HasFirstLevelOfTheSessionLoaded() const override { return firstLoaded; }
  void SmartLoad() override { ++loadRequests; }
  void LoadFirstLevel() override { ++loadRequests; }
  void ReloadCurrentLevel() override { ++loadRequests; }
  void LoadNextLevel() override { ++loadRequests; }
  void LoadLevelWithIndex(int, std::optional<bool>, bool) override { ++loadRequests; }
};

// A database of `count` levels that nobody reads entries of.
class StubLevelDatabase : public ILevelDatabase {
 public:
  explicit StubLevelDatabase(int count = 0) : count(count) {}
  int count;
  int LevelCount() const override { return count; }
  ILevel& Item(int) override { throw std::logic_error("StubLevelDatabase has no entries"); }
};

}  // namespace Zephlark::Orlimo::LevelTests
