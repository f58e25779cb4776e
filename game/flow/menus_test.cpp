// The game's menus and screen elements on their own: the start area, the level number and the
// success screen's next-level button, each on a canvas of a small scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/flow/menu_manager.h"
#include "game/flow/always_open_menu.h"
#include "game/flow/ending_menu.h"
#include "game/flow/flow_test_support.h"
#include "game/flow/level_success_menu.h"
#include "game/flow/level_view.h"
#include "game/flow/start_ui.h"
#include "game/flow/tutorial_menu.h"

namespace Zephlark::Game {
namespace {

using namespace FlowTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives each test a fresh scene named Level, a scripted loader whose indices the test sets and
// whose requests it counts, and a journal of emitted events to compare against.
class MenusTest : public ::testing::Test {
 protected:
  // Declared first because world and loader are references into it, and members are initialised in
  // declaration order.
  FlowContent flow;
  Engine::World& world = flow.world;
  ScriptedLevelLoader& loader = flow.loader;
  FlowJournal journal;

  MenusTest() { world.CreateScene("Level"); }

  // A full-screen element on its own canvas.
  Engine::GameObject& FullScreen(const char* name) {
    Engine::GameObject& canvas = world.CreateGameObject(std::string(name) + "Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& go = world.CreateGameObject(name, &canvas.transform());
    go.AddComponent<Engine::RectTransform>().Stretch();
    go.AddComponent<Engine::Image>();
    return go;
  }
  // Links the text to the view before returning, so the first Step after this call finds it set
  // and can write the level number.
  LevelView& AddLevelView() {
    Engine::World::BuildScope scope(world);
    Engine::GameObject& go = world.CreateGameObject("LevelText");
    auto& text = go.AddComponent<Engine::Text>();
    auto& view = go.AddComponent<LevelView>();
    view.levelText = &text;
    return view;
  }
  // Non-owning pointers to objects that live in the test's world.
  struct SuccessScreen {
    LevelSuccessMenu* menu;
    Engine::Button* button;
    Orlimo::MenuManager* manager;
  };
  // Builds the menu with its button as a child and lists it in a MenuManager. The button starts
  // with no listener; tests go through LevelSuccessMenu::Open to bind it.
  SuccessScreen AddSuccessScreen() {
    Engine::World::BuildScope scope(world);
    Engine::GameObject& go = world.CreateGameObject("LevelSuccessMenu");
    go.AddComponent<Engine::Canvas>();
    auto& menu = go.AddComponent<LevelSuccessMenu>();
    Engine::GameObject& buttonObject = world.CreateGameObject("Next", &go.transform());
    buttonObject.AddComponent<Engine::RectTransform>().sizeDelta = {300.0f, 120.0f};
    buttonObject.AddComponent<Engine::Image>();
    auto& button = buttonObject.AddComponent<Engine::Button>();
    menu.toNextLevelButtons = &button;
    auto& manager = world.CreateGameObject("Menus").AddComponent<Orlimo::MenuManager>();
    manager.menus.push_back(&menu);
    return {&menu, &button, &manager};
  }
};

TEST_F(MenusTest, TheStartAreaTapsOncePerObject) {
  StartUI& area = FullScreen("StartArea").AddComponent<StartUI>();
  world.Service<Engine::EventSystem>();
  Engine::Input& input = world.Service<Engine::Input>();
  // Two fingers in one frame, then a third press later: one tap in all.
  input.QueuePointerDown(0, {200.0f, 400.0f});
  input.QueuePointerDown(1, {500.0f, 400.0f});
  world.Step();
  input.QueuePointerUp(0, {200.0f, 400.0f});
  input.QueuePointerUp(1, {500.0f, 400.0f});
  Engine::ClickAt(world, {360.0f, 900.0f}, 2);
  // The first press sets _isStarted, so the second finger and the later click return early and add
  // no line.
  EXPECT_THAT(journal.lines, ElementsAre("TappedToPlay @-"));
  EXPECT_EQ(journal.senders[0], &area);

  // A new start area (a new level) taps again.
  Engine::DestroyImmediate(&area.gameObject());
  FullScreen("NextLevelStartArea").AddComponent<StartUI>();
  Engine::ClickAt(world, {360.0f, 640.0f});
  // One line from each area: _isStarted belongs to the StartUI instance, so a new object starts
  // untapped.
  EXPECT_EQ(journal.lines.size(), 2u);
}

TEST_F(MenusTest, TheLevelTextShowsTheVirtualIndexPlusOneOnTheFirstFrame) {
  struct Case {
    int virtualIndex;
    const char* text;
  };
  // Each case adds its own view, because a view writes only once. Index 0 covers the first level,
  // and 1233 + 1 must show as 1234 with no digit grouping.
  for (const Case& c : {Case{0, "Level 1"}, Case{41, "Level 42"}, Case{1233, "Level 1234"}}) {
    loader.virtualIndex = c.virtualIndex;
    LevelView& view = AddLevelView();
    Engine::Text& text = *view.levelText.Get();
    EXPECT_EQ(text.text, "");  // written on its first frame, not at creation
    world.Step();
    EXPECT_EQ(text.text, c.text);
    // Written once: a later change of level does not reach it.
    loader.virtualIndex += 7;
    // In the first case the index is now 7, so a view that wrote on every frame would show Level 8
    // here instead of Level 1.
    world.Step();
    EXPECT_EQ(text.text, c.text);
  }
}

TEST_F(MenusTest, WithoutALoaderTheLevelTextReportsTheMissingLoader) {
  Orlimo::ResetStaticState();  // no locator, no loader
  // The reset also clears the fixture's set-up, so the bus and a locator are bootstrapped again,
  // this time with no loader registered.
  Orlimo::EventBusConfigModule bus;
  bus.logEmit = false;
  bus.Bootstrap();
  Orlimo::LevelServiceLocator locator;
  locator.Bootstrap();
  LevelView& view = AddLevelView();
  world.Step();
  // OnLevelStart asks for the loader before it touches the text, so a failed lookup leaves the
  // text empty. The message carries the LevelView name that was passed to ActiveLevelLoader.
  EXPECT_EQ(view.levelText->text, "");
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Error, "LevelView: No level loader is registered"), 1u);
}

TEST_F(MenusTest, TheSuccessButtonIsBoundOnlyWhileTheMenuIsOpenAndOnce) {
  SuccessScreen screen = AddSuccessScreen();
  EXPECT_EQ(screen.button->onClick.ListenerCount(), 0u);
  LevelSuccessMenu::Open();
  LevelSuccessMenu::Close();
  LevelSuccessMenu::Open();
  // Close set the listener id back to zero, which lets the second Open bind again. A count of 1
  // shows that the first listener was removed rather than kept beside the new one.
  EXPECT_EQ(screen.button->onClick.ListenerCount(), 1u);
  ASSERT_TRUE(Engine::Press(*screen.button));
  EXPECT_EQ(loader.nextLevelRequests, 1);
  LevelSuccessMenu::Close();
  EXPECT_EQ(screen.button->onClick.ListenerCount(), 0u);
  // Raises the click event directly; with no listener left it reaches no handler, so the request
  // count stays at 1.
  screen.button->onClick.Invoke();
  EXPECT_EQ(loader.nextLevelRequests, 1);
}

TEST_F(MenusTest, QuickPressesLoadTheNextLevelOnceAndANewLevelCanBeFinishedAgain) {
  SuccessScreen screen = AddSuccessScreen();
  loader.current = 2;
  loader.virtualIndex = 5;
  LevelSuccessMenu::Open();
  screen.button->onClick.Invoke();
  // The first press leaves the loader loading, so this one returns at the IsLoading check, before
  // any event or record.
  screen.button->onClick.Invoke();
  EXPECT_THAT(journal.Of("NextLevelRequested"), ElementsAre("NextLevelRequested @-"));
  // 2/5 is the current index and the virtual index of the finished level, recorded before the
  // loader moves on.
  EXPECT_THAT(journal.Of("LevelCompleted"), ElementsAre("LevelCompleted 2/5 success=1 @-"));
  EXPECT_EQ(loader.nextLevelRequests, 1);

  // The load ends: the next level's completion is recorded in its turn.
  loader.Loaded(3, 6);
  screen.button->onClick.Invoke();
  EXPECT_THAT(journal.Of("LevelCompleted"),
              ElementsAre("LevelCompleted 2/5 success=1 @-", "LevelCompleted 3/6 success=1 @-"));
  EXPECT_EQ(loader.nextLevelRequests, 2);
  // The stored value follows the latest success, virtual index 6 from the second level; the
  // fallback of -1 would mean nothing was saved.
  EXPECT_EQ(world.preferences().GetInt(Orlimo::LevelPreferenceKeys::LastSuccessfulVirtualLevelIndex, -1), 6);
}

// The probe counts calls to the menus' open and close events. It must stay at 0 while the menus
// still show and hide, since their own OnOpen and OnClose replace the default handling that would
// raise those events.
TEST_F(MenusTest, MenusWithoutOwnBehaviourOnlyShowAndHide) {
  struct Probe {
    int calls = 0;
  };
  // Declared outside the block so that they outlast the BuildScope, which ends before any menu is
  // opened.
  AlwaysOpenMenu* alwaysMenu = nullptr;
  EndingMenu* endingMenu = nullptr;
  TutorialMenu* tutorialMenu = nullptr;
  {
    Engine::World::BuildScope scope(world);
    alwaysMenu = &world.CreateGameObject("Always").AddComponent<AlwaysOpenMenu>();
    endingMenu = &world.CreateGameObject("Ending").AddComponent<EndingMenu>();
    tutorialMenu = &world.CreateGameObject("Tutorial").AddComponent<TutorialMenu>();
    auto& manager = world.CreateGameObject("Menus").AddComponent<Orlimo::MenuManager>();
    manager.menus = {alwaysMenu, endingMenu, tutorialMenu};
  }
  AlwaysOpenMenu& always = *alwaysMenu;
  EndingMenu& ending = *endingMenu;
  TutorialMenu& tutorial = *tutorialMenu;
  Probe probe;
  always.OpenEvent.Add([&](AlwaysOpenMenu&) { ++probe.calls; });
  always.CloseEvent.Add([&](AlwaysOpenMenu&) { ++probe.calls; });
  ending.OpenEvent.Add([&](EndingMenu&) { ++probe.calls; });
  tutorial.OpenEvent.Add([&](TutorialMenu&) { ++probe.calls; });

  AlwaysOpenMenu::Open();
  EXPECT_TRUE(always.gameObject().activeSelf());
  EndingMenu::Open();
  // Opening the ending menu hides this one, despite its name.
  EXPECT_FALSE(always.gameObject().activeSelf());
  EXPECT_TRUE(ending.gameObject().activeSelf());
  TutorialMenu::Open();
  TutorialMenu::Close();
  EXPECT_FALSE(tutorial.gameObject().activeSelf());
  EXPECT_EQ(probe.calls, 0);
}

}  // namespace
}  // namespace Zephlark::Game
