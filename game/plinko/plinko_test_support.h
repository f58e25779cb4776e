#pragma once
// Shared set-up of the plinko tests: the framework's modules a level needs (a quiet event bus, the
// level service locator with a loader standing at a chosen level), a world whose preferences live
// in memory or in a SQLite file that a later world opens again (a restart), a camera facing the
// board, and the board built from its template at z = 198.5, where the track balls' flight ends.
// A journal records the bonus's events in emission order.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "economy/saved_money.h"
#include "economy/upgrade_resource.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/scene/camera.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus.h"
#include "framework/events/event_bus_config_module.h"
#include "framework/events/level_flow_events.h"
#include "framework/events/plinko_economy_events.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_manager.h"
#include "game/plinko/plinko_sack.h"
#include "game/plinko/plinko_slot.h"
#include "game/plinko/plinko_templates.h"
#include "levels/level_service_locator.h"
#include "levels/level_test_support.h"

namespace Zephlark::Game::PlinkoTests {

inline constexpr float BoardZ = 198.5f;

// The process-wide part: reset around the case, the modules registered for its whole length, so
// several worlds in a row (a restart) share them.
struct PlinkoModules {
  struct Guard {
    Guard() { Orlimo::ResetStaticState(); }
    ~Guard() { Orlimo::ResetStaticState(); }
  } guard;
  Orlimo::EventBusConfigModule eventBus;
  Orlimo::LevelServiceLocator locator;
  Orlimo::LevelTests::StubLevelLoader loader;

  explicit PlinkoModules(int virtualLevelIndex = 0) {
    eventBus.logEmit = false;
    eventBus.Bootstrap();
    locator.Bootstrap();
    loader.virtualIndex = virtualLevelIndex;
    locator.RegisterActiveLoader(loader);
  }
};

// Records the bonus's events as short texts, in emission order.
class PlinkoJournal {
 public:
  std::vector<std::string> lines;
  std::vector<float> moneyChanges;
  std::vector<bool> mergeTries;

  PlinkoJournal() { Subscribe(true); }
  ~PlinkoJournal() {
    if (Orlimo::EventBusConfigModule::TryGetInstance()) Subscribe(false);
  }
  PlinkoJournal(const PlinkoJournal&) = delete;
  PlinkoJournal& operator=(const PlinkoJournal&) = delete;

  size_t Count(const std::string& line) const {
    size_t n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }

 private:
  void OnFinish(const Orlimo::FinishPassedEvent&) { lines.push_back("FinishPassed"); }
  void OnCrossed(const Orlimo::FinishLineCrossedEvent&) { lines.push_back("FinishLineCrossed"); }
  void OnResource(const Orlimo::ResourceChangeEvent& e) {
    lines.push_back("ResourceChange " + e.resourceName + " " + std::to_string(static_cast<int>(e.valueChange)));
  }
  void OnMoney(const Orlimo::PlinkoMoneyChangedEvent& e) {
    lines.push_back("PlinkoMoneyChanged");
    moneyChanges.push_back(e.collectedMoney);
  }
  void OnMerge(const Orlimo::MergeStateStartedEvent&) { lines.push_back("MergeStateStarted"); }
  void OnTried(const Orlimo::PlinkoMergeTriedEvent& e) {
    lines.push_back(std::string("PlinkoMergeTried ") + (e.isSucceed ? "merged" : "not merged"));
    mergeTries.push_back(e.isSucceed);
  }

  template <class E, void (PlinkoJournal::*Handler)(const E&)>
  void Toggle(bool on) {
    auto l = Orlimo::EventListener<E>::template Of<Handler>(this);
    if (on) {
      Orlimo::EventBus<E>::AddListener(l);
    } else {
      Orlimo::EventBus<E>::RemoveListener(l);
    }
  }
  void Subscribe(bool on) {
    Toggle<Orlimo::FinishPassedEvent, &PlinkoJournal::OnFinish>(on);
    Toggle<Orlimo::FinishLineCrossedEvent, &PlinkoJournal::OnCrossed>(on);
    Toggle<Orlimo::ResourceChangeEvent, &PlinkoJournal::OnResource>(on);
    Toggle<Orlimo::PlinkoMoneyChangedEvent, &PlinkoJournal::OnMoney>(on);
    Toggle<Orlimo::MergeStateStartedEvent, &PlinkoJournal::OnMerge>(on);
    Toggle<Orlimo::PlinkoMergeTriedEvent, &PlinkoJournal::OnTried>(on);
  }
};

// One level's world with the board.
struct LevelOptions {
  const std::filesystem::path* storeFile = nullptr;  // none: preferences in memory
  PlinkoBoardShape shape;
  float savedMoneyStart = 0.0f;  // the saved money's amount when nothing is stored
  // Runs on the world before anything is built (preferences to seed, a grid to add).
  std::function<void(Engine::World&)> beforeBuild;
};

class PlinkoLevel {
 public:
  explicit PlinkoLevel(LevelOptions options = {}) {
    if (options.storeFile) world.SetPreferences(Engine::SqlitePreferenceStore::Open(*options.storeFile, world.log()));
    if (options.beforeBuild) options.beforeBuild(world);
    RegisterPlinkoTemplates(world.Service<Engine::TemplateRegistry>());
    Engine::GameObject& cam = world.CreateGameObject("MainCamera");
    cam.SetTag(Engine::Camera::MainCameraTag);
    // The whole board in view, its slots well above the shop's button at the bottom of the screen.
    cam.transform().SetPosition({0.0f, 6.0f, BoardZ - 17.0f});
    camera = &cam.AddComponent<Engine::Camera>();
    // The saved money of the level, as the economy builds it; the board finds it by name.
    money = &BuildSavedMoneyResource(world, options.savedMoneyStart);
    Engine::GameObject& holder = world.CreateGameObject("Level");
    holder.transform().SetPosition({0.0f, 0.0f, BoardZ});
    PlinkoBoardTuning tuning;
    tuning.shape = std::move(options.shape);
    board = BuildPlinkoBoard(world, &holder.transform(), tuning);
    manager = board.manager;
  }

  // Steps frames of 1/60 s.
  void Step(int frames = 1) { world.StepFrames(frames); }
  void StepSeconds(float seconds) { world.StepSeconds(seconds); }
  // Steps until `done` holds (true) or `maxSeconds` have passed (false).
  template <class Fn>
  bool StepUntil(Fn&& done, float maxSeconds = 20.0f) {
    const int frames = static_cast<int>(maxSeconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      world.Step();
    }
    return done();
  }

  // The spill, and frames until the merge state began (on the next frame when no ball was made
  // yet; once the balls came down or the timer ran out otherwise).
  void EnterMergeState() {
    manager->SpillBalls();
    world.Step();
    StepUntil([this] { return manager->IsMergeStarted(); }, manager->spillMaxWaitTime + 1.0f);
  }
  // The stored sack level of every slot, in slot order.
  std::vector<int> StoredLevels() {
    std::vector<int> out;
    for (PlinkoSlot* s : board.slots) out.push_back(s->SackLevelOnThisSlot());
    return out;
  }
  PlinkoSlot& Slot(size_t i) { return *board.slots.at(i); }
  // Screen pixels of a world point.
  glm::vec2 ScreenOf(const glm::vec3& p) const { return glm::vec2(camera->WorldToScreenPoint(p)); }
  glm::vec2 ScreenOfSlot(size_t i) { return ScreenOf(board.slots.at(i)->transform().position()); }
  // A finger drag through the real input path, from one world point to another.
  void Drag(const glm::vec3& from, const glm::vec3& to, int steps = 6) {
    Engine::DragPointer(world, ScreenOf(from), ScreenOf(to), steps);
  }

  // A board ball of `power` placed above a world point (not counted by the manager's spawner).
  PlinkoBall& DropBallAt(const glm::vec3& position, int power) {
    Engine::World::BuildScope scope(world);
    Engine::GameObject* go =
        world.Service<Engine::TemplateRegistry>().Instantiate(world, PlinkoTemplateNames::BoardBall, nullptr);
    go->transform().SetPosition(position);
    auto* ball = go->GetComponent<PlinkoBall>();
    ball->val = power;
    return *ball;
  }

  Engine::World world;
  Engine::Camera* camera = nullptr;
  Orlimo::UpgradeSystem::UpgradeResource* money = nullptr;
  PlinkoBoardObjects board;
  PlinkoManager* manager = nullptr;
};

}  // namespace Zephlark::Game::PlinkoTests
