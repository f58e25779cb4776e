#pragma once
// Shared set-up of the game flow tests: a world whose modules (event bus, level service locator,
// progression manager) are bootstrapped from content in memory, a scripted level loader and
// database registered with the locator, and a journal of the flow's events in emission order,
// each noted with the level state that was current when it arrived.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/event_bus.h"
#include "framework/events/event_test_support.h"
#include "framework/events/level_flow_events.h"
#include "framework/events/ops_events.h"
#include "framework/events/plinko_economy_events.h"
#include "framework/flow/state.h"
#include "framework/flow/state_machine.h"
#include "game/flow/flow_asset_types.h"
#include "levels/level_service_locator.h"
#include "levels/level_test_support.h"
#include "levels/progression_manager.h"

namespace Zephlark::Game::FlowTests {

// A loader that reports the indices a test sets. LoadNextLevel counts the call, runs the test's
// hook, and stays loading until the test finishes the load, as a real load spans frames.
class ScriptedLevelLoader : public Orlimo::ILevelLoader {
 public:
  int current = 0;
  int virtualIndex = 0;
  bool loading = false;
  int nextLevelRequests = 0;
  std::function<void()> onLoadNextLevel;

  Orlimo::LevelLoadMethodAfterCompletion LevelLoadMethodAfterCompletion() const override {
    return Orlimo::LevelLoadMethodAfterCompletion::Linear;
  }
  Orlimo::VirtualLevelIndexPersistence VirtualLevelIndexPersistence() const override {
    return Orlimo::VirtualLevelIndexPersistence::Volatile;
  }
  bool IsLoading() const override { return loading; }
  bool IsInRandomLevelMode() const override { return false; }
  int VirtualCurrentLevelIndex() const override { return virtualIndex; }
  int CurrentLevelIndex() const override { return current; }
  bool HasFirstLevelOfTheSessionLoaded() const override { return true; }
  void SmartLoad() override {}
  void LoadFirstLevel() override {}
  void ReloadCurrentLevel() override {}
  void LoadNextLevel() override {
    ++nextLevelRequests;
    loading = true;
    if (onLoadNextLevel) onLoadNextLevel();
  }
  void LoadLevelWithIndex(int, std::optional<bool>, bool) override {}

  // Sets the loaded level and announces it, as the end of a load does.
  void Loaded(int index, int virtualLevelIndex) {
    const int before = current, virtualBefore = virtualIndex;
    current = index;
    virtualIndex = virtualLevelIndex;
    loading = false;
    Orlimo::EventBus<Orlimo::LevelLoadCompletedEvent>::Emit(
        this, Orlimo::LevelLoadCompletedEvent(before, index, false, virtualBefore, virtualLevelIndex));
  }
};

// Modules bootstrapped from content; the scripted loader and a database of `levelCount` levels
// registered with the locator.
class FlowContent {
 public:
  explicit FlowContent(int levelCount = 10) : database(levelCount) {
    RegisterFlowAssetTypes(content.assets->Types());
    content.Write("modules/LevelServiceLocator", R"({"type": "LevelServiceLocator"})");
    content.Write("modules/ProgressionManager", R"({"type": "ProgressionManager"})");
    content.WriteRegistry({"modules/LevelServiceLocator", "modules/ProgressionManager"});
    Orlimo::Bootstrapper::Bootstrap();
    Orlimo::LevelServiceLocator::Instance().RegisterActiveLoader(loader);
    Orlimo::LevelServiceLocator::Instance().RegisterActiveDatabase(database);
  }

  Orlimo::LevelTests::StaticStateGuard guard;
  Orlimo::LevelTests::ContentWorld content;
  ScriptedLevelLoader loader;
  Orlimo::LevelTests::StubLevelDatabase database;
  Engine::World& world = content.world;
};

// Records the flow's events as "<event> @<current state>" (the state current when it arrived):
// "LevelStart 2/5 @LevelStartState", "BannerRequested @LevelPlayFirstPhaseState".
class FlowJournal {
 public:
  std::vector<std::string> lines;
  std::vector<Orlimo::EventSender> senders;
  // The machine whose current state is noted (none: "-").
  Engine::Handle<Orlimo::StateMachine> machine;

  FlowJournal() {
    _subscriptions.Add<Orlimo::TappedToPlayEvent, &FlowJournal::OnTapped>(this);
    _subscriptions.Add<Orlimo::LevelStartEvent, &FlowJournal::OnLevelStart>(this);
    _subscriptions.Add<Orlimo::BannerRequestedEvent, &FlowJournal::OnBanner>(this);
    _subscriptions.Add<Orlimo::BannerHideRequestedEvent, &FlowJournal::OnBannerHide>(this);
    _subscriptions.Add<Orlimo::ChangeCameraEvent, &FlowJournal::OnCamera>(this);
    _subscriptions.Add<Orlimo::NextLevelRequestedEvent, &FlowJournal::OnNextLevel>(this);
    _subscriptions.Add<Orlimo::LevelCompletedEvent, &FlowJournal::OnLevelCompleted>(this);
  }

  void Clear() {
    lines.clear();
    senders.clear();
  }
  // Subscribes to TappedToPlayEvent again, so the journal hears a tap before the states that
  // subscribed since (delivery runs from the last subscribed to the first).
  void HearTapsFirst() {
    Orlimo::EventTests::EventSubscriptions::Resubscribe<Orlimo::TappedToPlayEvent, &FlowJournal::OnTapped>(this);
  }

  void Note(Orlimo::EventSender sender, const std::string& what) {
    senders.push_back(sender);
    Orlimo::StateMachine* m = machine.Get();
    Orlimo::State* state = m ? m->CurrentState() : nullptr;
    lines.push_back(what + " @" + (state ? state->name() : std::string("-")));
  }
  // The lines of events whose name starts with `prefix`.
  std::vector<std::string> Of(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
  }

 private:
  void OnTapped(Orlimo::EventSender s, const Orlimo::TappedToPlayEvent&) { Note(s, "TappedToPlay"); }
  void OnLevelStart(Orlimo::EventSender s, const Orlimo::LevelStartEvent& e) {
    Note(s, "LevelStart " + std::to_string(e.LevelIndex) + "/" + std::to_string(e.VirtualIndex));
  }
  void OnBanner(Orlimo::EventSender s, const Orlimo::BannerRequestedEvent&) { Note(s, "BannerRequested"); }
  void OnBannerHide(Orlimo::EventSender s, const Orlimo::BannerHideRequestedEvent&) { Note(s, "BannerHideRequested"); }
  void OnCamera(Orlimo::EventSender s, const Orlimo::ChangeCameraEvent& e) { Note(s, "Camera " + e.stateName); }
  void OnNextLevel(Orlimo::EventSender s, const Orlimo::NextLevelRequestedEvent&) { Note(s, "NextLevelRequested"); }
  void OnLevelCompleted(Orlimo::EventSender s, const Orlimo::LevelCompletedEvent& e) {
    Note(s, "LevelCompleted " + std::to_string(e.LevelIndex()) + "/" + std::to_string(e.VirtualLevelIndex()) +
                " success=" + std::to_string(e.IsSuccess()));
  }

  Orlimo::EventTests::EventSubscriptions _subscriptions;
};

}  // namespace Zephlark::Game::FlowTests
