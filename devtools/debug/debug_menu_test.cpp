// The debug menu over the game's level management: its buttons and level list pressed through
// real input, the time it freezes and gives back, the UI it hides, the saves it wipes and the
// events that announce it.

#include "devtools/debug/debug_menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devtools/devtools_test_support.h"
#include "devtools/tool_widgets.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_driver.h"
#include "framework/events/event_bus.h"
#include "framework/prefs/preference_keys.h"

namespace Zephlark::Game {
namespace {

using DevToolsTests::DevToolsRun;
using DevToolsTests::Find;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DebugMenuTest : public ::testing::Test {
 protected:
  DevToolsRun run;

  // Builds a menu and steps its first frame.
  DebugMenu& Open(bool pauseGame = false) {
    BuildDebugMenuOf<DebugMenu>(run.world, nullptr, pauseGame);
    run.world.Step();
    return *run.Menu();
  }
  bool PressButton(std::string_view name) {
    Engine::Button* button = run.MenuButton(name);
    EXPECT_NE(button, nullptr) << name;
    return button && Engine::Press(*button);
  }
  // Opens the level list with a tap and taps the option showing `text`.
  void ChooseLevel(DebugMenu& menu, std::string_view text) {
    Engine::Dropdown& dropdown = *menu.LevelDropdown();
    Engine::ClickAt(run.world, dropdown.GetComponent<Engine::RectTransform>()->ScreenRect().center());
    ASSERT_TRUE(dropdown.IsExpanded());
    for (int i = 0; i < dropdown.OptionCount(); ++i) {
      if (dropdown.options()[i].text == text) {
        Engine::ClickAt(run.world, dropdown.ItemScreenRect(i).center());
        ASSERT_EQ(dropdown.value(), i);
        return;
      }
    }
    FAIL() << "no option " << text;
  }
  std::vector<std::string>& Events() { return run.run.recorder->events; }
};

TEST_F(DebugMenuTest, LevelListNumbersTheLevelsAndLoadsTheChosenOne) {
  DebugMenu& menu = Open();
  std::vector<std::string> shown;
  for (const auto& option : menu.LevelDropdown()->options()) shown.push_back(option.text);
  EXPECT_THAT(shown, ElementsAre("1", "2", "3", "4", "5"));
  EXPECT_EQ(run.run.Indices(), "0/0");

  // Option "n" is level index n - 1; the virtual index counts on instead of jumping to it.
  const struct {
    const char* option;
    const char* indices;
    const char* started;
  } cases[] = {
      {"4", "3/1", "started 0->3 reload=0 v 0->1"},
      {"1", "0/2", "started 3->0 reload=0 v 1->2"},
      {"1", "0/2", "started 0->0 reload=1 v 2->2"},
  };
  for (const auto& c : cases) {
    Events().clear();
    ChooseLevel(menu, c.option);
    EXPECT_TRUE(PressButton("LoadLevelButton"));
    EXPECT_EQ(run.run.Indices(), c.indices) << c.option;
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().front(), c.started);
  }
}

TEST_F(DebugMenuTest, LoadLevelDoesNothingWithAnEmptyList) {
  DebugMenu& menu = Open();
  menu.LevelDropdown()->ClearOptions();
  Events().clear();
  EXPECT_TRUE(PressButton("LoadLevelButton"));
  EXPECT_THAT(Events(), IsEmpty());
  EXPECT_EQ(run.run.Indices(), "0/0");
}

TEST_F(DebugMenuTest, NextLevelRecordsASuccessBeforeLoading) {
  Open();
  Events().clear();
  EXPECT_TRUE(PressButton("NextLevelButton"));
  ASSERT_GE(Events().size(), 2u);
  EXPECT_EQ(Events()[0], "level-completed 0 v0 success=1 score=0");
  EXPECT_EQ(Events()[1], "started 0->1 reload=0 v 0->1");
  EXPECT_EQ(run.run.Indices(), "1/1");
  EXPECT_EQ(run.store().GetInt(Orlimo::Constants::PreferenceKeys::LastSuccessfulLevelIndex, -100), 0);
  EXPECT_EQ(run.store().GetInt(Orlimo::Constants::PreferenceKeys::LastSuccessfulVirtualLevelIndex, -100), 0);

  // The progression advanced, so the next press records level 1 and moves to level 2.
  EXPECT_TRUE(PressButton("NextLevelButton"));
  EXPECT_EQ(run.run.Indices(), "2/2");
  EXPECT_EQ(run.store().GetInt(Orlimo::Constants::PreferenceKeys::LastSuccessfulLevelIndex, -100), 1);
}

TEST_F(DebugMenuTest, ReloadKeepsTheLevelAndItsVirtualIndex) {
  Open();
  run.run.loader().LoadLevelWithIndex(2);
  Events().clear();
  EXPECT_TRUE(PressButton("ReloadLevelButton"));
  ASSERT_FALSE(Events().empty());
  EXPECT_EQ(Events().front(), "started 2->2 reload=1 v 1->1");
  EXPECT_FALSE(run.store().HasKey(Orlimo::Constants::PreferenceKeys::LastSuccessfulLevelIndex));
}

TEST_F(DebugMenuTest, PausingMenuGivesBackTheScaleItFound) {
  const struct {
    bool pauseGame;
    float before;
    float whileOpen;
  } cases[] = {{true, 0.5f, 0.0f}, {true, 2.0f, 0.0f}, {false, 0.5f, 0.5f}};
  for (const auto& c : cases) {
    run.world.time().SetTimeScale(c.before);
    Open(c.pauseGame);
    EXPECT_EQ(run.world.time().timeScale(), c.whileOpen);
    EXPECT_TRUE(PressButton("CloseButton"));
    EXPECT_TRUE(run.Menus().empty());
    EXPECT_EQ(run.world.time().timeScale(), c.before) << "pause " << c.pauseGame << " from " << c.before;
  }
}

TEST_F(DebugMenuTest, ToggleUiHidesTheOtherCanvasesUntilToggledBack) {
  // A HUD with a button, and a canvas of the menu's own (a nested one) that must stay.
  Engine::Canvas& hud = ToolWidgets::MakeCanvas(run.world, "HUD", nullptr, 0);
  Engine::Button& hudButton = ToolWidgets::MakeButton(run.world, "Pause", hud.transform(), {0, -500}, {200, 100}, "II");
  int hudClicks = 0;
  hudButton.onClick.AddListener([&] { ++hudClicks; });

  DebugMenu& menu = Open();
  Engine::Canvas& nested = ToolWidgets::MakeCanvas(run.world, "Nested", &menu.transform(), 5);
  EXPECT_TRUE(PressButton("ToggleUIButton"));
  EXPECT_FALSE(DebugMenu::uiEnabled);
  EXPECT_FALSE(hud.enabled());
  EXPECT_TRUE(menu.GetComponent<Engine::Canvas>()->enabled());
  EXPECT_TRUE(nested.enabled());

  // Closing the menu leaves the HUD hidden: it takes no taps.
  EXPECT_TRUE(PressButton("CloseButton"));
  EXPECT_FALSE(Engine::Press(hudButton));
  EXPECT_EQ(hudClicks, 0);

  // The next menu starts from the shared state and toggles it back.
  Open();
  EXPECT_TRUE(PressButton("ToggleUIButton"));
  EXPECT_TRUE(DebugMenu::uiEnabled);
  EXPECT_TRUE(PressButton("CloseButton"));
  EXPECT_TRUE(hud.enabled());
  EXPECT_TRUE(Engine::Press(hudButton));
  EXPECT_EQ(hudClicks, 1);
}

// Opened on creation and closed on destruction, each carrying the menu.
struct MenuEventRecorder {
  static inline std::vector<std::string> seen;
  static void OnOpened(const Orlimo::DebugMenuOpenedEvent& e) { seen.push_back("opened " + Name(e.DebugMenu)); }
  static void OnClosed(const Orlimo::DebugMenuClosedEvent& e) { seen.push_back("closed " + Name(e.DebugMenu)); }
  static std::string Name(Engine::Handle<DebugMenu> menu) { return menu ? menu->gameObject().name() : "(gone)"; }
};

TEST_F(DebugMenuTest, AnnouncesItsOpeningAndClosingWithItself) {
  MenuEventRecorder::seen.clear();
  Orlimo::EventBus<Orlimo::DebugMenuOpenedEvent>::AddListener(
      Orlimo::EventListener<Orlimo::DebugMenuOpenedEvent>::Of(&MenuEventRecorder::OnOpened));
  Orlimo::EventBus<Orlimo::DebugMenuClosedEvent>::AddListener(
      Orlimo::EventListener<Orlimo::DebugMenuClosedEvent>::Of(&MenuEventRecorder::OnClosed));
  Open();
  EXPECT_THAT(MenuEventRecorder::seen, ElementsAre("opened DebugMenu"));
  EXPECT_TRUE(PressButton("CloseButton"));
  // Still resolvable while its destroyed moment runs.
  EXPECT_THAT(MenuEventRecorder::seen, ElementsAre("opened DebugMenu", "closed DebugMenu"));
}

TEST(DebugMenuSaves, DeleteSavesWipesEveryKeyFromTheStoreFile) {
  Engine::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.sqlite";
  // What the game keeps between launches, one key of each kind.
  const std::vector<std::string> keys = {
      std::string(Orlimo::Constants::PreferenceKeys::LastSuccessfulLevelIndex),
      std::string(Orlimo::Constants::PreferenceKeys::DidCompleteAtLeastOnce),
      std::string(Orlimo::Constants::PreferenceKeys::LastSuccessfulVirtualLevelIndex),
      "level_loader_random_state", "gold_saved", "gold_savedInf", "DamageUpgrade", "BoughtSackAmount", "Slot3",
      "int_ad_enabled", "param_speed"};
  {
    DevToolsRun run({}, &file);
    run.run.Succeed();  // the three progression keys
    for (const std::string& key : keys) {
      if (!run.store().HasKey(key)) run.store().SetInt(key, 7);
    }
    BuildDebugMenuOf<DebugMenu>(run.world);
    run.world.Step();
    ASSERT_TRUE(Engine::Press(*run.MenuButton("DeleteSavesButton")));
    for (const std::string& key : keys) EXPECT_FALSE(run.store().HasKey(key)) << key;
  }
  // A new launch over the same file finds nothing and starts from the first level.
  DevToolsRun next({}, &file);
  for (const std::string& key : keys) EXPECT_FALSE(next.store().HasKey(key)) << key;
  EXPECT_EQ(next.run.Indices(), "0/0");
}

}  // namespace
}  // namespace Zephlark::Game
