// Three levels played in a row with the real object-template loader: each level's layout has the
// level flow as its base, and each success screen's button loads the next one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/template_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/core/bootstrapper.h"
#include "framework/events/event_bus.h"
#include "framework/events/plinko_economy_events.h"
#include "framework/flow/state.h"
#include "framework/flow/state_machine.h"
#include "game/flow/flow_asset_types.h"
#include "game/flow/level_flow_builder.h"
#include "game/flow/level_success_menu.h"
#include "game/flow/level_view.h"
#include "levels/level_test_support.h"
#include "levels/prefab_level_loader.h"
#include "levels/progression_manager.h"

namespace Zephlark::Game {
namespace {

using ::testing::ElementsAre;

// Fixture that writes a small content set and boots the framework on it, so the test drives levels
// through the loader and the event bus rather than building the flow by hand.
class LevelFlowLoopTest : public ::testing::Test {
 protected:
  // Declared first, so it is constructed before the content world and destroyed after it; `world`
  // refers into `content` and must stay below it.
  Orlimo::LevelTests::StaticStateGuard guard;
  Orlimo::LevelTests::ContentWorld content;
  Engine::World& world = content.world;

  LevelFlowLoopTest() {
    RegisterFlowAssetTypes(content.assets->Types());
    // Each layout below names "LevelFlow" as its base, so the template has to be registered before
    // a level is loaded.
    RegisterFlowTemplates(world.Service<Engine::TemplateRegistry>());
    std::string entries;
    for (int i = 0; i < 3; ++i) {
      const std::string layout = "levels/Level" + std::to_string(i);
      // The base carries no overrides, so every level gets the default tuning: no second phase,
      // and success follows the Plinko state.
      content.Write(layout, R"({"type": "LevelLayout", "base": {"template": "LevelFlow"}})");
      entries += std::string(i ? ", " : "") + R"({"prefab": ")" + layout + R"("})";
    }
    content.Write("modules/LevelServiceLocator", R"({"type": "LevelServiceLocator"})");
    content.Write("modules/ProgressionManager", R"({"type": "ProgressionManager"})");
    content.Write("modules/PrefabLevelDatabase", R"({"type": "PrefabLevelDatabase", "levels": [)" + entries + "]}");
    content.Write("modules/PrefabLevelLoader", R"({"type": "PrefabLevelLoader"})");
    content.WriteRegistry({"modules/LevelServiceLocator", "modules/ProgressionManager", "modules/PrefabLevelDatabase",
                           "modules/PrefabLevelLoader"});
    // Runs after the modules and their registry are written, since it starts from that content.
    Orlimo::Bootstrapper::Bootstrap();
    world.CreateScene("Game");
  }

  // Looked up afresh on each call because the runtime object changes with every level; a level
  // must be loaded.
  Engine::GameObject& Level() { return *Orlimo::PrefabLevelLoader::Instance().CurrentLevelRuntime().Get(); }
  std::string CurrentState() {
    auto* machine = Level().GetComponentInChildren<Orlimo::StateMachine>(true);
    Orlimo::State* s = machine ? machine->CurrentState() : nullptr;
    return s ? s->name() : "none";
  }
  template <class E>
  void Emit() {
    Orlimo::EventBus<E>::Emit(this, E{});
  }
};

TEST_F(LevelFlowLoopTest, EachSuccessScreenLeadsToTheNextLevel) {
  auto& loader = Orlimo::PrefabLevelLoader::Instance();
  loader.LoadFirstLevel();
  std::vector<std::string> seen;
  for (int round = 0; round < 3; ++round) {
    // The level number is written on the level's first frame, so the label is read only after this
    // step.
    world.Step();
    auto* view = Level().GetComponentInChildren<LevelView>(true);
    seen.push_back(view->levelText->text + " " + CurrentState());
    // The start area stretches over the whole canvas, so the tap need not hit the TAP TO PLAY
    // label.
    Engine::ClickAt(world, {360.0f, 640.0f});
    Emit<Orlimo::FinishPassedEvent>();
    Emit<Orlimo::MergeStateStartedEvent>();
    // No frame is stepped after the two events, so the state changes must happen while they are
    // being emitted.
    seen.push_back(CurrentState());
    auto* menu = Level().GetComponentInChildren<LevelSuccessMenu>(true);
    ASSERT_TRUE(Engine::Press(*menu->toNextLevelButtons.Get()));
    world.StepSeconds(ScreenCloseSeconds + 0.05f);  // the success screen fades out, then the next level comes
    // Indices count from zero: the round labelled "Level 1" records "done 0/0".
    seen.push_back("done " + std::to_string(Orlimo::ProgressionManager::LastSuccessfulLevelIndex().Value()) + "/" +
                   std::to_string(Orlimo::ProgressionManager::LastSuccessfulVirtualLevelIndex().Value()));
  }
  EXPECT_THAT(seen, ElementsAre("Level 1 LevelStartState", "LevelSuccessState", "done 0/0",  //
                                "Level 2 LevelStartState", "LevelSuccessState", "done 1/1",  //
                                "Level 3 LevelStartState", "LevelSuccessState", "done 2/2"));
  // After the last level the loop goes on with the fourth level number.
  world.Step();
  // Three layouts exist, yet the virtual index runs on past the last one, 2, to 3, shown as "Level
  // 4".
  EXPECT_EQ(loader.VirtualCurrentLevelIndex(), 3);
  EXPECT_EQ(Level().GetComponentInChildren<LevelView>(true)->levelText->text, "Level 4");
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace Zephlark::Game
