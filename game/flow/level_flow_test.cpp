// One level walked headless through the built flow: the start screen, a pointer press on the tap
// area, the run, the finish line, the Plinko bonus, the merge state and the success screen's
// next-level button, with the progression recorded before the next level is asked for.

#include "game/flow/level_flow_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/placement_test_support.h"
#include "engine/assets/template_registry.h"
#include "engine/scene/camera.h"
#include "engine/standins/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/flow/menu_manager.h"
#include "game/flow/camera_changer_state.h"
#include "game/flow/camera_manager.h"
#include "game/flow/flow_test_support.h"
#include "game/flow/level_play_menu.h"
#include "game/flow/level_start_menu.h"
#include "game/flow/level_success_menu.h"
#include "game/flow/level_view.h"
#include "game/flow/screen_leave.h"
#include "game/flow/start_ui.h"

namespace Zephlark::Game {
namespace {

using namespace FlowTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LevelFlowTest : public ::testing::Test {
 protected:
  FlowContent flow;
  Engine::World& world = flow.world;
  ScriptedLevelLoader& loader = flow.loader;
  FlowJournal journal;
  LevelFlowObjects level;

  LevelFlowTest() {
    world.CreateScene("Level");
    loader.current = 2;
    loader.virtualIndex = 5;
    level = BuildLevelFlow(world, nullptr, LevelFlowTuning{});
    journal.machine = level.stateMachine;
  }

  std::string Current() const {
    Orlimo::State* s = level.stateMachine->CurrentState();
    return s ? s->name() : "none";
  }
  // Which menu is open: "start", "play", "success" or "none".
  std::string Open() const {
    const Orlimo::Menu<>* open = level.menuManager->ActiveMenu();
    if (open == level.startMenu) return "start";
    if (open == level.playMenu) return "play";
    if (open == level.successMenu) return "success";
    return "none";
  }
  // A closed screen fades out before it is switched off.
  void LetTheClosedScreenGo() { world.StepSeconds(ScreenCloseSeconds + 0.05f); }
  // Which of the start, play and success menus are shown.
  std::vector<bool> Shown() const {
    return {level.startMenu->gameObject().activeInHierarchy(), level.playMenu->gameObject().activeInHierarchy(),
            level.successMenu->gameObject().activeInHierarchy()};
  }
  // A finger press and release on the screen (the start area covers it).
  void Tap(glm::vec2 at = {360.0f, 500.0f}) { Engine::ClickAt(world, at); }
  void Emit(auto e) { Orlimo::EventBus<decltype(e)>::Emit(this, e); }
};

TEST_F(LevelFlowTest, TheLevelWaitsOnTheStartScreen) {
  world.Step();
  // The level comes out from under the veil.
  EXPECT_GT(level.veil->Cover(), 0.8f);
  world.StepSeconds(level.veil->liftSeconds);
  EXPECT_FLOAT_EQ(level.veil->Cover(), 0.0f);
  EXPECT_EQ(Current(), "LevelStartState");
  EXPECT_THAT(Shown(), ElementsAre(true, false, false));
  EXPECT_EQ(level.startLevelText->text, "Level 6");
  {
    // The title sits on a plate drawn under it (an earlier sibling), centred on it, as tall as its
    // letters, so nothing on the track behind shows through between them.
    const Engine::Transform& title = level.startLevelText->transform();
    const Engine::Transform* plate = title.parent()->Find("LevelTextBacking");
    ASSERT_NE(plate, nullptr);
    EXPECT_LT(plate->GetSiblingIndex(), title.GetSiblingIndex()) << "drawn before the title, so under it";
    const Engine::UiRect titleRect = title.gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::UiRect plateRect = plate->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(plateRect.center().x, titleRect.center().x, 1.0f);
    EXPECT_NEAR(plateRect.center().y, titleRect.center().y, 1.0f);
    EXPECT_GE(plateRect.height(), static_cast<float>(level.startLevelText->fontSize));
    // The track's numbers are drawn before the screen's plates: only a nearly opaque plate hides
    // them, under the title and under the how-to panel the queued balls run behind.
    for (const char* name : {"LevelTextBacking", "HowToPlay"}) {
      SCOPED_TRACE(name);
      const Engine::Transform* backed = title.parent()->Find(name);
      ASSERT_NE(backed, nullptr);
      EXPECT_GE(backed->gameObject().GetComponent<Engine::Image>()->color.w, 0.85f);
    }
  }
  EXPECT_THAT(journal.lines, ElementsAre("BannerHideRequested @LevelStartState", "Camera Start @LevelStartState"));
  EXPECT_EQ(level.cameraManager->CurrentCameraName(), "Start");
  EXPECT_EQ(Engine::Camera::main(world), level.camera);

  // The finish line and the merge state mean nothing before the tap.
  Emit(Orlimo::FinishPassedEvent{});
  Emit(Orlimo::MergeStateStartedEvent{});
  world.Step();
  EXPECT_EQ(Current(), "LevelStartState");
  EXPECT_THAT(Shown(), ElementsAre(true, false, false));
}

TEST_F(LevelFlowTest, APressOnTheStartAreaStartsTheLevelOnce) {
  world.Step();
  journal.HearTapsFirst();
  journal.Clear();
  Tap();
  EXPECT_THAT(journal.lines, ElementsAre("TappedToPlay @LevelStartState",  //
                                         "LevelStart 2/5 @LevelStartState",  // still the start state
                                         "Camera Run @LevelPlayFirstPhaseState",
                                         "BannerRequested @LevelPlayFirstPhaseState"));
  EXPECT_EQ(journal.senders[0], level.startArea);
  EXPECT_EQ(journal.senders[1], level.startState);
  EXPECT_EQ(journal.senders[3], level.startState);
  // The start screen is closed and fades out over the play screen.
  EXPECT_EQ(Open(), "play");
  EXPECT_THAT(Shown(), ElementsAre(true, true, false));
  EXPECT_TRUE(level.startMenu->IsClosing());
  EXPECT_EQ(level.cameraManager->CurrentCameraName(), "Run");

  // A second tap while it fades reaches nothing and starts nothing; a second TappedToPlayEvent
  // finds the start state no longer listening.
  journal.Clear();
  Tap();
  Emit(Orlimo::TappedToPlayEvent{});
  EXPECT_THAT(journal.lines, ElementsAre("TappedToPlay @LevelPlayFirstPhaseState"));
  EXPECT_EQ(Current(), "LevelPlayFirstPhaseState");
  LetTheClosedScreenGo();
  EXPECT_THAT(Shown(), ElementsAre(false, true, false));
  Tap();
  EXPECT_THAT(journal.Of("TappedToPlay"), ElementsAre("TappedToPlay @LevelPlayFirstPhaseState"));
}

TEST_F(LevelFlowTest, OnTheTapTheStartScreenFadesOutAndItsCallToTapRisesAway) {
  world.Step();
  world.StepSeconds(0.5f);  // fully in
  SlideOutOnClose* rise = nullptr;
  for (auto* slide : level.startMenu->gameObject().GetComponentsInChildren<SlideOutOnClose>(true)) {
    if (slide->gameObject().name() == "TapToPlay") rise = slide;
  }
  ASSERT_NE(rise, nullptr);
  auto* rect = rise->GetComponent<Engine::RectTransform>();
  const glm::vec2 home = rect->anchoredPosition;
  auto alpha = [&] { return Engine::EffectiveCanvasGroupState(level.startMenu->gameObject()).alpha; };
  EXPECT_FLOAT_EQ(alpha(), 1.0f);

  Tap();
  world.StepFrames(4);
  const float early = alpha();
  const float earlyY = rect->anchoredPosition.y;
  world.StepFrames(6);
  EXPECT_LT(early, 1.0f);
  EXPECT_LT(alpha(), early);
  EXPECT_GT(earlyY, home.y);
  EXPECT_GT(rect->anchoredPosition.y, earlyY) << "it keeps rising while the screen fades";
  LetTheClosedScreenGo();
  EXPECT_FALSE(level.startMenu->gameObject().activeSelf());
  EXPECT_EQ(rect->anchoredPosition, home) << "back in its place for the next time the screen shows";
}

TEST_F(LevelFlowTest, FromTheFinishLineToTheSuccessScreen) {
  world.Step();
  Tap();
  LetTheClosedScreenGo();
  journal.Clear();

  Emit(Orlimo::FinishPassedEvent{});
  EXPECT_EQ(Current(), "LevelPlinkoState");
  EXPECT_THAT(Shown(), ElementsAre(false, true, false));  // the play menu stays open on the board
  Emit(Orlimo::FinishPassedEvent{});                       // nobody listens any more
  EXPECT_EQ(Current(), "LevelPlinkoState");

  Emit(Orlimo::MergeStateStartedEvent{});
  EXPECT_EQ(Current(), "LevelSuccessState");
  EXPECT_EQ(Open(), "success");
  EXPECT_THAT(journal.lines, ElementsAre("Camera Plinko @LevelPlinkoState", "Camera Success @LevelSuccessState"));

  // The rig blends to the success view over its blend time.
  EXPECT_EQ(level.cameraManager->CurrentCameraName(), "Success");
  EXPECT_FLOAT_EQ(level.cameraManager->BlendProgress(), 0.0f);
  LetTheClosedScreenGo();
  EXPECT_THAT(Shown(), ElementsAre(false, false, true));  // the play screen has faded out
  world.StepSeconds(1.1f - ScreenCloseSeconds - 0.05f);
  EXPECT_FLOAT_EQ(level.cameraManager->BlendProgress(), 1.0f);
  const CameraView* success = level.cameraManager->FindView("Success");
  ASSERT_NE(success, nullptr);
  EXPECT_NEAR(level.camera->transform().position().z, success->position.z, 1e-3f);
  EXPECT_FLOAT_EQ(level.camera->fieldOfView, success->fieldOfView);
}

TEST_F(LevelFlowTest, TheNextLevelButtonRecordsTheLevelThenAsksForTheNextOne) {
  world.Step();
  Tap();
  Emit(Orlimo::FinishPassedEvent{});
  Emit(Orlimo::MergeStateStartedEvent{});
  journal.Clear();

  std::vector<int> storedAtLoad;
  float coverAtLoad = -1.0f;
  loader.onLoadNextLevel = [&] {
    journal.Note(&loader, "LoadNextLevel");
    coverAtLoad = level.veil->Cover();
    storedAtLoad = {Orlimo::ProgressionManager::LastSuccessfulLevelIndex().Value(),
                    Orlimo::ProgressionManager::LastSuccessfulVirtualLevelIndex().Value()};
  };
  ASSERT_TRUE(Engine::Press(*level.nextLevelButton));
  // The level is recorded at once; the screen fades out, and then the next level is asked for.
  EXPECT_THAT(journal.lines, ElementsAre("NextLevelRequested @LevelSuccessState",
                                         "LevelCompleted 2/5 success=1 @LevelSuccessState"));
  EXPECT_EQ(journal.senders[0], level.successMenu);
  EXPECT_TRUE(Orlimo::ProgressionManager::Instance().DidHandleCompleteForCurrentLevel);
  EXPECT_EQ(Open(), "none");
  EXPECT_TRUE(level.successMenu->IsClosing());
  // Pressed again while it fades: the button takes nothing, and a click that got through anyway
  // is refused.
  EXPECT_FALSE(Engine::Press(*level.nextLevelButton));
  level.successMenu->OnToNextLevelButtonClicked();
  EXPECT_EQ(journal.lines.size(), 2u);
  LetTheClosedScreenGo();
  EXPECT_THAT(journal.lines, ElementsAre("NextLevelRequested @LevelSuccessState",
                                         "LevelCompleted 2/5 success=1 @LevelSuccessState",
                                         "LoadNextLevel @LevelSuccessState"));
  EXPECT_THAT(storedAtLoad, ElementsAre(2, 5));
  EXPECT_FALSE(level.successMenu->gameObject().activeSelf());
  EXPECT_GT(coverAtLoad, 0.95f) << "the level changes behind the veil";

  // While the load runs, more clicks change nothing.
  journal.Clear();
  level.successMenu->OnToNextLevelButtonClicked();
  level.successMenu->OnToNextLevelButtonClicked();
  EXPECT_THAT(journal.lines, IsEmpty());
  EXPECT_EQ(loader.nextLevelRequests, 1);
}

TEST_F(LevelFlowTest, TheNextLevelStartsAgainOnItsStartScreen) {
  world.Step();
  Tap();
  Emit(Orlimo::FinishPassedEvent{});
  Emit(Orlimo::MergeStateStartedEvent{});
  // The loader destroys the finished level and builds the next one in the same call, so both
  // live until the end of the frame.
  Engine::Handle<Engine::GameObject> oldRoot(level.root);
  LevelFlowObjects next;
  loader.onLoadNextLevel = [&] {
    world.Destroy(level.root);
    next = BuildLevelFlow(world, nullptr, LevelFlowTuning{});
    // The finished level's states exit as it goes; they leave the new start screen alone.
    next.startMenu->CloseEvent.Add([&](LevelStartMenu&) { journal.Note(&loader, "StartMenuClosed"); });
    loader.Loaded(3, 6);
  };
  ASSERT_TRUE(Engine::Press(*level.nextLevelButton));
  EXPECT_TRUE(oldRoot.IsAlive());  // the success screen fades out first
  for (int frame = 0; frame < 60 && oldRoot.IsAlive(); ++frame) world.Step();
  EXPECT_FALSE(oldRoot.IsAlive());
  EXPECT_THAT(journal.Of("StartMenuClosed"), IsEmpty());
  level = next;
  journal.machine = level.stateMachine;
  journal.HearTapsFirst();
  journal.Clear();

  world.Step();
  EXPECT_THAT(journal.lines, ElementsAre("BannerHideRequested @LevelStartState", "Camera Start @LevelStartState"));
  EXPECT_EQ(Current(), "LevelStartState");
  EXPECT_THAT(Shown(), ElementsAre(true, false, false));
  EXPECT_EQ(Orlimo::MenuManager::Instance(), level.menuManager);
  EXPECT_EQ(level.startLevelText->text, "Level 7");
  Tap();
  EXPECT_THAT(journal.Of("LevelStart"), ElementsAre("LevelStart 3/6 @LevelStartState"));
  LetTheClosedScreenGo();
  EXPECT_EQ(Current(), "LevelPlayFirstPhaseState");
  EXPECT_THAT(Shown(), ElementsAre(false, true, false));
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Error), 0u);
}

TEST_F(LevelFlowTest, TheNextLevelButtonDoesNothingBeforeTheSuccessScreen) {
  world.Step();
  // The button lives on the hidden success menu, and the menu binds it only while open.
  EXPECT_FALSE(level.successMenu->IsButtonBound());
  level.nextLevelButton->onClick.Invoke();
  Tap();
  EXPECT_EQ(loader.nextLevelRequests, 0);
  EXPECT_THAT(journal.Of("NextLevelRequested"), IsEmpty());
}

using Engine::PlacementProbe;  // a content file that places one template, as a level file does

TEST_F(LevelFlowTest, TheFlowTemplateIsBuiltFromItsTuningAndRefusesUnknownCameras) {
  Engine::TemplateRegistry& templates = world.Service<Engine::TemplateRegistry>();
  RegisterFlowTemplates(templates);
  flow.content.assets->Types().Register<PlacementProbe>();

  struct Case {
    const char* tuning;
    const char* failingField;  // nullptr: accepted
  };
  const Case cases[] = {
      {R"({"playCamera": "Chase", "withSecondPhase": true, "secondPhaseCamera": "Chase", "withCamera": false, "cameraViews": [{"name": "Start"},
          {"name": "Chase", "fieldOfView": 70}, {"name": "Plinko"}, {"name": "Success", "blendSeconds": 0}]})",
       nullptr},
      {R"({"plinkoCamera": "Board"})", "tuning.plinkoCamera"},
      {R"({"cameraViews": [{"name": "Start", "fieldOfView": 0}]})", "tuning.cameraViews[0].fieldOfView"},
      {R"({"cameraViews": []})", "tuning.cameraViews"},
      {R"({"withSecondPhase": true, "secondPhaseCamera": "Nope"})", "tuning.secondPhaseCamera"},
      {R"({"startCamera": 3})", "tuning.startCamera"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tuning);
    const std::string path = "levels/flow" + std::to_string(n++);
    flow.content.Write(path, std::string(R"({"type": "PlacementProbe", "template": "LevelFlow", "tuning": )") +
                                 c.tuning + "}");
    std::string error;
    PlacementProbe* probe = nullptr;
    try {
      probe = flow.content.assets->Load<PlacementProbe>(path);
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (c.failingField) {
      EXPECT_THAT(error, ::testing::HasSubstr(c.failingField));
      continue;
    }
    ASSERT_NE(probe, nullptr) << error;
    Engine::GameObject* built = probe->placement.Instantiate(world, templates, nullptr);
    ASSERT_NE(built, nullptr);
    auto* machine = built->GetComponentInChildren<Orlimo::StateMachine>(true);
    ASSERT_NE(machine, nullptr);
    std::vector<std::string> cameras;
    for (const auto& state : machine->states) cameras.push_back(static_cast<CameraChangerState*>(state.Get())->cameraName);
    EXPECT_THAT(cameras, ElementsAre("Start", "Chase", "Chase", "Plinko", "Success"));
    auto* rig = built->GetComponentInChildren<CameraManager>(true);
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(rig->views.size(), 4u);
    EXPECT_FLOAT_EQ(rig->views[1].fieldOfView, 70.0f);
    EXPECT_FLOAT_EQ(rig->views[3].blendSeconds, 0.0f);
    EXPECT_EQ(built->GetComponentInChildren<Engine::Camera>(true), nullptr);
    EXPECT_TRUE(rig->animator()->HasState("Chase"));
  }
}

}  // namespace
}  // namespace Zephlark::Game
