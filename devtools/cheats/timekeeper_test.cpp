// The cheat menu's stopwatch, run inside the built menu: real frames at 0.25 s with the game paused
// by the open menu, its buttons pressed through the UI.

#include "devtools/cheats/timekeeper.h"

#include <gtest/gtest.h>

#include "devtools/cheats/cheat_test_support.h"

namespace Zephlark::Game::Cheats {
namespace {

using Testing::CheatRun;

class TimekeeperTest : public ::testing::Test, public CheatRun {
 protected:
  CheatMenu& menu = BuildCheatMenu(world);
  Timekeeper& watch = *menu.timekeeper;

  void TearDown() override { EXPECT_EQ(Errors(), ""); }
  std::string Label() const { return watch.timeLabel->text; }
  std::string Caption() const { return watch.startPauseText->text; }
  void PressStartPause() { ASSERT_TRUE(Engine::Press(*watch.startPauseButton)); }
  void PressClear() { ASSERT_TRUE(Engine::Press(*watch.clearButton)); }
  // Steps whole frames of 0.25 s; a press takes two of them.
  void Run(float seconds) { world.StepFrames(static_cast<int>(seconds / 0.25f)); }
};

TEST_F(TimekeeperTest, RunsInRealTimeWhileTheGameIsPausedAndShowsMinutesAndSeconds) {
  ASSERT_EQ(world.time().timeScale(), 0.0f) << "the open menu pauses the game";
  EXPECT_EQ(Label(), "00 : 00");
  PressStartPause();  // running from the release frame on
  EXPECT_EQ(Caption(), "PAUSE");
  EXPECT_FLOAT_EQ(watch.TimeInSeconds(), 0.25f);
  Run(125.25f);  // 2 min 5.5 s in all
  EXPECT_FLOAT_EQ(watch.TimeInSeconds(), 125.5f);
  EXPECT_EQ(Label(), "02 : 05");
  PressStartPause();
  EXPECT_EQ(Caption(), "START");
  const float paused = watch.TimeInSeconds();
  Run(10.0f);
  EXPECT_FLOAT_EQ(watch.TimeInSeconds(), paused);
}

TEST_F(TimekeeperTest, ClearingAtZeroChangesNothingAndClearingLaterPausesAndResets) {
  PressClear();
  EXPECT_EQ(Label(), "00 : 00");
  EXPECT_EQ(Caption(), "START");
  EXPECT_FALSE(watch.IsRunning());

  PressStartPause();
  Run(10.0f);
  EXPECT_EQ(Label(), "00 : 10");
  PressClear();  // the stopwatch still runs during the press frame
  EXPECT_FALSE(watch.IsRunning());
  EXPECT_EQ(watch.TimeInSeconds(), 0.0f);
  EXPECT_EQ(Label(), "00 : 00");
  EXPECT_EQ(Caption(), "START");
  PressStartPause();  // the count was reset, so the next press starts it
  EXPECT_TRUE(watch.IsRunning());
}

TEST_F(TimekeeperTest, WithTheToggleOnClosingTheMenuPressesStartPause) {
  struct Case {
    bool toggleOn;
    bool runningBefore;
    bool runningAfter;
  };
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "toggle " << c.toggleOn << ", running " << c.runningBefore);
    menu.OpenMenu();
    if (watch.IsRunning() != c.runningBefore) watch.OnStartPauseButtonClicked();
    watch.startWhenMenuClosedToggle->SetIsOn(c.toggleOn);
    ASSERT_TRUE(Engine::Press(*menu.closeButton));
    EXPECT_EQ(watch.IsRunning(), c.runningAfter);
  }
}

TEST(TimekeeperLabel, MinutesAndSecondsAreTwoDigitsEach) {
  struct Case {
    int minutes, seconds;
    const char* label;
  };
  const Case cases[] = {{2, 5, "02 : 05"}, {0, 0, "00 : 00"}, {12, 59, "12 : 59"}, {125, 7, "125 : 07"}};
  Engine::World world;
  Engine::Text* label = nullptr;
  Timekeeper* watch = nullptr;
  {
    Engine::World::BuildScope scope(world);
    Engine::GameObject& go = world.CreateGameObject("Stopwatch");
    label = &go.AddComponent<Engine::Text>();
    watch = &go.AddComponent<Timekeeper>();
    watch->timeLabel = label;
  }
  for (const Case& c : cases) {
    watch->UpdateTimeLabel(c.minutes, c.seconds);
    EXPECT_EQ(label->text, c.label);
  }
}

}  // namespace
}  // namespace Zephlark::Game::Cheats
