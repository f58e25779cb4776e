#pragma once
// Shared set-up of the cheat tools' tests: a real level run (object-template levels, the loader,
// the progression manager and the locator bootstrapped from memory content), the cheat templates
// registered, an optional game parameter table, and helpers that drive the menu through real input
// events and frames: taps at screen points, typing into a text field, pressing buttons.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "devtools/cheats/application_version.h"
#include "devtools/cheats/cheat_menu_builders.h"
#include "engine/assets/template_registry.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/events/event_bus.h"
#include "framework/events/event_test_support.h"
#include "framework/parameters/game_parameter_table.h"
#include "levels/prefab_test_run.h"

namespace Zephlark::Game::Cheats::Testing {

// An integer game parameter, saved and tracked, with its default as text.
inline Orlimo::GameParameter IntParameter(std::string name, std::string defaultText) {
  Orlimo::GameParameter p;
  p.name = std::move(name);
  p.parameterType = Orlimo::GameParameterType::Integer;
  p.defaultValueString = std::move(defaultText);
  return p;
}

inline Orlimo::GameParameter TextParameter(std::string name, std::string defaultText) {
  Orlimo::GameParameter p = IntParameter(std::move(name), std::move(defaultText));
  p.parameterType = Orlimo::GameParameterType::String;
  return p;
}

// Records the cheat menu's events and the level events as short texts, in emission order:
// "menu opened", "menu closed", "load started 2->3 v 2->3", "level completed 2 v2".
class CheatJournal {
 public:
  std::vector<std::string> lines;

  CheatJournal() {
    _subscriptions.Add<Orlimo::CheatMenuOpenedEvent, &CheatJournal::OnOpened>(this);
    _subscriptions.Add<Orlimo::CheatMenuClosedEvent, &CheatJournal::OnClosed>(this);
    _subscriptions.Add<Orlimo::LevelLoadStartedEvent, &CheatJournal::OnLoadStarted>(this);
    _subscriptions.Add<Orlimo::LevelCompletedEvent, &CheatJournal::OnLevelCompleted>(this);
  }

 private:
  void OnOpened(const Orlimo::CheatMenuOpenedEvent&) { lines.push_back("menu opened"); }
  void OnClosed(const Orlimo::CheatMenuClosedEvent&) { lines.push_back("menu closed"); }
  void OnLoadStarted(const Orlimo::LevelLoadStartedEvent& e) {
    lines.push_back("load started " + std::to_string(e.CurrentLevelIndexBeforeLoad()) + "->" +
                    std::to_string(e.CurrentLevelIndexAfterLoad()) + " v " +
                    std::to_string(e.VirtualLevelIndexBeforeLoad()) + "->" +
                    std::to_string(e.VirtualLevelIndexAfterLoad()));
  }
  void OnLevelCompleted(const Orlimo::LevelCompletedEvent& e) {
    lines.push_back("level completed " + std::to_string(e.LevelIndex()) + " v" + std::to_string(e.VirtualLevelIndex()));
  }

  Orlimo::EventTests::EventSubscriptions _subscriptions;
};

// One run of the game with `levelCount` object-template levels ("Track0", "Track1", ...) played
// in order, a scene "Game" and the cheat templates; the run's first level is loaded.
class CheatRun {
 public:
  explicit CheatRun(int levelCount = 8)
      : run(Orlimo::LevelTests::PrefabRunConfig()
                .Types(std::vector<std::string>(static_cast<size_t>(levelCount), "Normal"))
                .Loader(R"("levelLoadMethodAfterCompletion": "Linear")")) {
    world.SetManualFrameTime(0.25f);
    world.RegisterScene("Next", [](Engine::World&, Engine::Scene&) {});
    world.CreateScene("Game");
    RegisterCheatTemplates(world.Service<Engine::TemplateRegistry>());
    world.Service<Engine::EventSystem>();  // the UI routes input from the first frame on
    run.loader().LoadFirstLevel();
    world.Step();
  }

  // A parameter table on its own object, as the game scene carries one.
  Orlimo::GameParameterTable& AddParameterTable(std::vector<Orlimo::GameParameter> parameters) {
    Engine::World::BuildScope scope(world);
    auto& table = world.CreateGameObject("GameParameters").AddComponent<Orlimo::GameParameterTable>();
    table.parameters = std::move(parameters);
    return table;
  }

  // Every error line logged so far, one per line (empty when none).
  std::string Errors() const {
    std::string out;
    for (const Engine::LogRecord& r : world.log().Records()) {
      if (r.severity == Engine::LogSeverity::Error) out += r.text + "\n";
    }
    return out;
  }

  // A press and a release at a screen point, a frame each.
  void Tap(glm::vec2 at) { Engine::ClickAt(world, at); }
  // Clicks the field, types the text, and ends the edit with Return.
  void Type(Engine::InputField& field, const std::string& text) {
    Engine::ClickAt(world, field.GetComponent<Engine::RectTransform>()->ScreenRect().center());
    input.QueueText(text + "\n");
    world.Step();
  }
  // Loads the level at `index`, its virtual index set to the same, and lets the frame end.
  void LoadLevel(int index) {
    run.loader().LoadLevelWithIndex(index, std::nullopt, true);
    world.Step();
  }

  Orlimo::LevelTests::PrefabRun run;
  Engine::World& world = run.content.world;
  Engine::Input& input = world.Service<Engine::Input>();
};

}  // namespace Zephlark::Game::Cheats::Testing
