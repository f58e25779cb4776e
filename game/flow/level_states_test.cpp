// The level and tutorial states in machines of their own: orders other than the standard one,
// the overridable finish-line handler, exits without entries, and the tutorial's start button.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/flow/menu_manager.h"
#include "game/flow/always_open_menu.h"
#include "game/flow/ending_state.h"
#include "game/flow/flow_test_support.h"
#include "game/flow/gameplay_state.h"
#include "game/flow/level_flow_builder.h"
#include "game/flow/level_play_menu.h"
#include "game/flow/level_second_phase_state.h"
#include "game/flow/level_start_menu.h"
#include "game/flow/states.h"
#include "game/flow/tutorial_menu.h"
#include "game/flow/tutorial_state.h"

namespace Zephlark::Game {
namespace {

using namespace FlowTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives each test an empty scene and a journal but no machine. A test builds its own and points
// journal.machine at it when the recorded lines must name the current state.
class LevelStatesTest : public ::testing::Test {
 protected:
  FlowContent flow;
  Engine::World& world = flow.world;
  FlowJournal journal;

  LevelStatesTest() { world.CreateScene("Level"); }

  // Takes the machine as an argument because the tests here do not share one; a machine with no
  // current state reads as "none".
  static std::string Current(const Orlimo::StateMachine& m) {
    Orlimo::State* s = m.CurrentState();
    return s ? s->name() : "none";
  }
  // The argument's type picks the event bus, and the fixture is the sender.
  void Emit(auto e) { Orlimo::EventBus<decltype(e)>::Emit(this, e); }
};

// Start, first phase, second phase and Plinko follow each other here. The tap leaves the start
// state, and each pass may be handled by one state only: if the newly entered phase also took the
// same pass, the machine would skip a state.
TEST_F(LevelStatesTest, EachFinishLinePassMovesTheMachineByOneState) {
  LevelFlowTuning tuning;
  tuning.withSecondPhase = true;
  LevelFlowObjects level = BuildLevelFlow(world, nullptr, tuning);
  journal.machine = level.stateMachine;
  world.Step();
  Engine::ClickAt(world, {360.0f, 640.0f});
  ASSERT_EQ(Current(*level.stateMachine), "LevelPlayFirstPhaseState");

  // Pass 1 goes from the first to the second phase and pass 2 on to Plinko. Pass 3 changes
  // nothing, because Plinko waits for the merge event instead.
  const char* expected[] = {"LevelSecondPhaseState", "LevelPlinkoState", "LevelPlinkoState"};
  for (const char* state : expected) {
    Emit(Orlimo::FinishPassedEvent{});
    EXPECT_EQ(Current(*level.stateMachine), state);
  }
  // Both running phases ask for the Run camera, so it is recorded twice, while the third pass adds
  // no line.
  EXPECT_THAT(journal.Of("Camera"), ElementsAre("Camera Start @LevelStartState", "Camera Run @LevelPlayFirstPhaseState",
                                                "Camera Run @LevelSecondPhaseState", "Camera Plinko @LevelPlinkoState"));
  // Neither running phase closes the play menu; that happens when Plinko exits.
  EXPECT_TRUE(level.playMenu->gameObject().activeSelf());
}

// The listener is made from a pointer to the virtual handler, so the override is called. It makes
// no transition, which keeps the state current and subscribed for the second pass.
TEST_F(LevelStatesTest, TheSecondPhaseHandlerCanBeOverridden) {
  struct HoldingSecondPhase : LevelSecondPhaseState {
    int passes = 0;
    void OnFinishPassed(Orlimo::EventSender, const Orlimo::FinishPassedEvent&) override { ++passes; }
  };
  Engine::GameObject& root = world.CreateGameObject("States");
  HoldingSecondPhase* holding = nullptr;
  {
    Engine::World::BuildScope scope(world);
    auto& machine = root.AddComponent<Orlimo::StateMachine>();
    holding = &world.CreateGameObject("Second", &root.transform()).AddComponent<HoldingSecondPhase>();
    // The state has to be in the list before the step below, which enters it and so subscribes it
    // to the finish line.
    machine.states.push_back(holding);
  }
  world.Step();
  Emit(Orlimo::FinishPassedEvent{});
  Emit(Orlimo::FinishPassedEvent{});
  EXPECT_EQ(holding->passes, 2);
}

TEST_F(LevelStatesTest, LevelStatesExitCleanlyWithoutHavingBeenEntered) {
  LevelFlowObjects level = BuildLevelFlow(world, nullptr, LevelFlowTuning{});
  // Disabled before its first frame: the start state exits though it never entered.
  level.stateMachine->SetEnabled(false);
  // Exits every state, the start state once more included, so removing a listener that was never
  // added and closing a menu that is already closed must both be harmless.
  for (auto& state : level.stateMachine->states) state->Exit();
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Error), 0u);
  EXPECT_EQ(level.menuManager->ActiveMenu(), nullptr);  // the start screen was the open menu
  EXPECT_EQ(Orlimo::EventBus<Orlimo::TappedToPlayEvent>::GetListenerCount(), 1);  // the journal only
  // The menu stops being the active one at once, but its object stays on through the fade, so the
  // wait runs slightly past the closing time.
  world.StepSeconds(ScreenCloseSeconds + 0.05f);
  EXPECT_FALSE(level.startMenu->gameObject().activeSelf());
  // Cameras are selected on entry, and no state was entered.
  EXPECT_THAT(journal.Of("Camera"), IsEmpty());
}

// Adds the tutorial scene to the base fixture. The pointers stay null until a test calls Build,
// which must come before the first step.
class TutorialFlowTest : public LevelStatesTest {
 protected:
  Orlimo::StateMachine* machine = nullptr;
  TutorialState* tutorial = nullptr;
  GameplayState* gameplay = nullptr;
  EndingState* ending = nullptr;
  TutorialMenu* tutorialMenu = nullptr;
  AlwaysOpenMenu* alwaysOpen = nullptr;
  Engine::Button* startButton = nullptr;
  States* states = nullptr;

  // A tutorial scene: tutorial, gameplay and ending states, their menus, and States pointing at them.
  void Build(bool withGameplayReference = true) {
    Engine::World::BuildScope scope(world);
    Engine::GameObject& root = world.CreateGameObject("Tutorial");
    machine = &root.AddComponent<Orlimo::StateMachine>();
    tutorial = &world.CreateGameObject("TutorialState", &root.transform()).AddComponent<TutorialState>();
    gameplay = &world.CreateGameObject("GameplayState", &root.transform()).AddComponent<GameplayState>();
    ending = &world.CreateGameObject("EndingState", &root.transform()).AddComponent<EndingState>();
    // The tutorial state is at index 0, where the machine starts and where TransitionAt(0) returns
    // to.
    machine->states = {tutorial, gameplay, ending};
    states = &root.AddComponent<States>();
    states->tutorialState = tutorial;
    // Left out, the reference is null although the gameplay state is still in the machine's list,
    // which separates a missing reference from a missing state.
    if (withGameplayReference) states->gameplayState = gameplay;
    states->endingState = ending;

    Engine::GameObject& menus = world.CreateGameObject("Menus");
    auto& manager = menus.AddComponent<Orlimo::MenuManager>();
    Engine::GameObject& tutorialObject = world.CreateGameObject("TutorialMenu", &menus.transform());
    tutorialObject.AddComponent<Engine::Canvas>();
    tutorialMenu = &tutorialObject.AddComponent<TutorialMenu>();
    Engine::GameObject& buttonObject = world.CreateGameObject("Start", &tutorialObject.transform());
    buttonObject.AddComponent<Engine::RectTransform>().sizeDelta = {300.0f, 120.0f};
    buttonObject.AddComponent<Engine::Image>();
    startButton = &buttonObject.AddComponent<Engine::Button>();
    tutorialMenu->StartGameButton = startButton;
    Engine::GameObject& alwaysObject = world.CreateGameObject("AlwaysOpenMenu", &menus.transform());
    alwaysObject.AddComponent<Engine::Canvas>();
    alwaysOpen = &alwaysObject.AddComponent<AlwaysOpenMenu>();
    manager.menus = {tutorialMenu, alwaysOpen};
    journal.machine = machine;
  }
};

TEST_F(TutorialFlowTest, TheStartButtonStartsTheLevelOnceAndMovesToGameplay) {
  Build();
  world.Step();
  EXPECT_TRUE(tutorialMenu->gameObject().activeSelf());
  // Entered twice: the button is still bound once.
  machine->TransitionAt(0);
  ASSERT_TRUE(Engine::Press(*startButton));
  // The loader's indices are not set in this fixture, hence 0/0. The state name shows that the
  // event goes out before the move to gameplay.
  EXPECT_THAT(journal.Of("LevelStart"), ElementsAre("LevelStart 0/0 @TutorialState"));
  EXPECT_EQ(journal.senders.back(), tutorial);
  // One log line for one press shows that the second entry did not add a second click handler.
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Info, "Clicked"), 1u);
  EXPECT_EQ(Current(*machine), "GameplayState");
  EXPECT_FALSE(tutorialMenu->gameObject().activeSelf());
  // Leaving the tutorial closes its own menu and leaves the other one in the manager's list
  // showing.
  EXPECT_TRUE(alwaysOpen->gameObject().activeSelf());
  // No longer current: the button is unbound.
  EXPECT_EQ(startButton->onClick.ListenerCount(), 0u);
}

// The target comes from States, not from the list order: gameplay is next in the machine, yet the
// move is refused.
TEST_F(TutorialFlowTest, WithoutAGameplayStateTheLevelStartsAndTheMoveIsRefused) {
  Build(false);
  world.Step();
  try {
    tutorial->StartLevel();
    // Reached only when StartLevel returns without throwing.
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Given State does not exist in StateMachine!");
  }
  // The event is sent before the target is checked, so it is recorded even though the move then
  // fails and the tutorial stays current.
  EXPECT_THAT(journal.Of("LevelStart"), ElementsAre("LevelStart 0/0 @TutorialState"));
  EXPECT_EQ(Current(*machine), "TutorialState");
}

TEST_F(TutorialFlowTest, AGameplayStateOfAnotherMachineIsRefused) {
  Build();
  Engine::GameObject& other = world.CreateGameObject("Other");
  auto& stray = world.CreateGameObject("StrayGameplay", &other.transform()).AddComponent<GameplayState>();
  // A valid state, but absent from this machine's list, so a null check alone would not catch it.
  states->gameplayState = &stray;
  world.Step();
  EXPECT_THROW(tutorial->StartLevel(), std::invalid_argument);
  // A refused move leaves the current state as it was.
  EXPECT_EQ(Current(*machine), "TutorialState");
}

}  // namespace
}  // namespace Zephlark::Game
