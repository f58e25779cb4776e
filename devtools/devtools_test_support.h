#pragma once
// Shared set-up of the developer tools' tests: the game's level management over five object-
// template levels (the levels tests' run), the debug menu templates registered, a game scene with
// the first level loaded, and helpers that tap and click through the real input path.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "devtools/debug/debug_menu.h"
#include "devtools/debug/debug_menu_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "levels/prefab_test_run.h"

namespace Zephlark::Game::DevToolsTests {

// The component of type T on the object named `name` under `root` (inactive ones included).
template <class T>
T* Find(Engine::GameObject& root, std::string_view name) {
  for (T* c : root.GetComponentsInChildren<T>(true)) {
    if (c->gameObject().name() == name) return c;
  }
  return nullptr;
}

class DevToolsRun {
 public:
  // With a store file the preferences live in that SQLite file; without one in memory.
  explicit DevToolsRun(const DebugMenuTemplateSettings& settings = {}, const std::filesystem::path* storeFile = nullptr)
      : run(Config(storeFile)), world(run.content.world) {
    world.CreateScene("Game");
    world.Service<Engine::Input>();
    world.Service<Engine::EventSystem>();  // routing exists before the first press lands
    RegisterDebugMenuTemplates(world, settings);
    run.loader().LoadFirstLevel();
    world.Step();
  }

  // A press and a release at `position`, each on its own frame, as a finger taps.
  void Tap(glm::vec2 position) {
    auto& input = world.Service<Engine::Input>();
    input.QueuePointerDown(0, position);
    world.Step();
    input.QueuePointerUp(0, position);
    world.Step();
  }
  void Tap(glm::vec2 position, int times) {
    for (int i = 0; i < times; ++i) Tap(position);
  }

  Engine::PreferenceStore& store() { return world.preferences(); }
  std::vector<DebugMenu*> Menus() { return world.FindObjectsOfType<DebugMenu>(true); }
  // The only menu, or nullptr when there is none or several.
  DebugMenu* Menu() {
    std::vector<DebugMenu*> menus = Menus();
    return menus.size() == 1 ? menus.front() : nullptr;
  }
  Engine::Button* MenuButton(std::string_view name) {
    DebugMenu* menu = Menu();
    return menu ? Find<Engine::Button>(menu->gameObject(), name) : nullptr;
  }

  Orlimo::LevelTests::PrefabRun run;
  Engine::World& world;

 private:
  static Orlimo::LevelTests::PrefabRunConfig Config(const std::filesystem::path* storeFile) {
    auto config = Orlimo::LevelTests::PrefabRunConfig().Loader(R"("levelLoadMethodAfterCompletion": "Linear")");
    if (storeFile) config.Store(*storeFile);
    return config;
  }
};

}  // namespace Zephlark::Game::DevToolsTests
