// The hidden cheat menu over a real level run: opened by corner taps queued as real pointer
// events, its command line and money input typed into and pressed through the UI.

#include "devtools/cheats/cheat_menu.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devtools/cheats/cheat_command_sender.h"
#include "devtools/cheats/cheat_test_support.h"
#include "devtools/cheats/earn_coin_cheat.h"
#include "devtools/cheats/fps_counter_menu.h"
#include "economy/upgrade_resource.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "framework/events/interface_bus.h"
#include "levels/progression_manager.h"

namespace Zephlark::Game::Cheats {
namespace {

using Engine::LogSeverity;
using Orlimo::UpgradeSystem::UpgradeResource;
using ::testing::ElementsAre;
using Testing::CheatRun;
using Testing::TextParameter;

// Screen positions have their origin at the bottom left, so a large y is near the top. The point
// lies well inside the creator's default radius of 120.
constexpr glm::vec2 kTopLeftCorner{10.0f, 1270.0f};

// CheatRun is a base class and so is constructed before the members, which is why the creator can
// be built from its world in a member initialiser.
class CheatMenuTest : public ::testing::Test, public CheatRun {
 protected:
  CheatMenuCreator& creator = BuildCheatMenuCreator(world);

  CheatMenuTest() {
    // Matches the version allowed when there is no parameter table, so the gesture works by
    // default; tests of the version check set their own values.
    world.Service<ApplicationVersion>().version = CheatMenuCreator::DEFAULT_LAST_VERSION_FOR_MENU;
    // Five taps then take about 0.5 s, far inside the creator's window of 2 s.
    world.SetManualFrameTime(0.05f);  // a tap (two frames) takes 0.1 s
  }
  // Any error left in the log fails the test, so a test that provokes errors has to clear the
  // records before it ends.
  void TearDown() override { EXPECT_EQ(Errors(), ""); }

  void Taps(int count, glm::vec2 at = kTopLeftCorner) {
    for (int i = 0; i < count; ++i) Tap(at);
  }
  // Throws where an ASSERT would be usual, because the fatal assertions of GoogleTest need a
  // function returning void.
  CheatMenu& OpenedMenu() {
    Taps(creator.clickCount);
    CheatMenu* menu = creator.Menu();
    if (!menu) throw std::runtime_error("the gesture did not open the menu");
    return *menu;
  }
  size_t Lines(std::string_view part) { return world.log().Count(LogSeverity::Info, part); }
};

// Stops one tap short first, to show that the fifth tap and no earlier one makes the menu. No
// parameter table exists here, which accounts for the single log line about the default version.
TEST_F(CheatMenuTest, FiveQuickCornerTapsMakeTheMenuWhichOpensAndPausesTheGame) {
  Taps(4);
  EXPECT_EQ(creator.Menu(), nullptr);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  Tap(kTopLeftCorner);
  ASSERT_NE(creator.Menu(), nullptr);
  CheatMenu& menu = *creator.Menu();
  EXPECT_TRUE(menu.IsMenuOpen());
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  EXPECT_FALSE(creator.enabled()) << "no taps are counted while the menu is open";
  EXPECT_EQ(menu.gameObject().scene(), &world.KeptScene());
  EXPECT_EQ(creator.gameObject().scene(), &world.KeptScene());
  EXPECT_EQ(Lines("Game Parameter Table is null, defaultMaxVersion will be used: 2.7.19"), 1u);
}

TEST_F(CheatMenuTest, TapsAwayFromTheCornerOrSpreadOverTooLongDoNotOpenIt) {
  Taps(4);
  Tap({200.0f, 1200.0f});  // 190 px from the corner
  EXPECT_EQ(creator.Menu(), nullptr);
  // The distant tap is not stored, so the count stays at four and is never compared as a fifth.
  EXPECT_THAT(creator.ClickTimers().size(), 4u);

  world.StepSeconds(2.0f);  // the window passes: the four taps are forgotten
  EXPECT_TRUE(creator.ClickTimers().empty());
  // The taps start 0.55 s apart, at 0, 0.55, 1.1, 1.65 and 2.2. The first is dropped at 2.0, so
  // the fifth again finds just three others and the count reaches four.
  for (int i = 0; i < 5; ++i) {
    Tap(kTopLeftCorner);
    world.StepSeconds(0.45f);  // five taps over 2.2 s
  }
  EXPECT_EQ(creator.Menu(), nullptr);
}

TEST_F(CheatMenuTest, EachPivotIsItsCornerOfTheScreen) {
  // Width and height differ, so a corner computed with the two swapped would be noticed.
  world.Service<Engine::Screen>().SetSize(1080, 1920);
  struct Case {
    CheatMenuCreator::Pivot pivot;
    glm::vec2 corner;
  };
  const Case cases[] = {{CheatMenuCreator::Pivot::TopLeft, {0, 1920}},
                        {CheatMenuCreator::Pivot::TopRight, {1080, 1920}},
                        {CheatMenuCreator::Pivot::BottomLeft, {0, 0}},
                        {CheatMenuCreator::Pivot::BottomRight, {1080, 0}}};
  for (const Case& c : cases) {
    creator.pivot = c.pivot;
    EXPECT_EQ(creator.GetPivotPosition(), c.corner);
  }
  creator.pivot = CheatMenuCreator::Pivot::BottomRight;
  // About 7 px from the bottom right corner, which shows that the gesture follows the pivot and
  // not just the computed position.
  Taps(5, {1075.0f, 5.0f});
  EXPECT_NE(creator.Menu(), nullptr);
}

TEST_F(CheatMenuTest, AnotherVersionOnlyLogsTheVersionsOncePerWindow) {
  AddParameterTable({TextParameter(CheatMenuCreator::CHEAT_MENU_LAST_VERSION_PARAM_NAME, "2.7.18")});
  // The fifth tap makes the count equal to clickCount and runs the one check. The sixth and
  // seventh make it 6 and 7, which do not match, and 0.7 s is too short for any to expire.
  Taps(7);
  EXPECT_EQ(creator.Menu(), nullptr);
  EXPECT_EQ(Lines("Cheat menu show last version: 2.7.18"), 1u) << "taps past the fifth are not checked";
  EXPECT_EQ(Lines("Current version: 2.7.19"), 1u);
  // Empties the window, so the next five taps count up to five again and cause a second check.
  world.StepSeconds(2.0f);
  Taps(5);
  EXPECT_EQ(Lines("Cheat menu show last version: 2.7.18"), 2u);
  EXPECT_EQ(creator.Menu(), nullptr);
}

TEST_F(CheatMenuTest, TheAllowedVersionComesFromTheParameterTable) {
  world.Service<ApplicationVersion>().version = "3.1.4";
  AddParameterTable({TextParameter(CheatMenuCreator::CHEAT_MENU_LAST_VERSION_PARAM_NAME, "3.1.4")});
  EXPECT_TRUE(creator.CheatMenuCheckVersion());
  // Two parts cannot be parsed as a version, so the check answers false and logs an error instead
  // of throwing.
  world.Service<ApplicationVersion>().version = "3.1";
  EXPECT_FALSE(creator.CheatMenuCheckVersion());
  EXPECT_EQ(world.log().Count(LogSeverity::Error, "cannot be compared"), 1u);
  // The error was expected; left in the log it would fail TearDown.
  world.log().ClearRecords();
}

TEST_F(CheatMenuTest, ClosingResumesAtScaleOneAndTheGestureReopensTheSameMenu) {
  // Starts from a scale other than 1, to show that closing sets 1 and does not restore the earlier
  // value.
  world.time().SetTimeScale(0.5f);
  CheatMenu& menu = OpenedMenu();
  ASSERT_TRUE(Engine::Press(*menu.closeButton));
  EXPECT_FALSE(menu.IsMenuOpen());
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_TRUE(creator.enabled());
  const Engine::CanvasGroup& group = *menu.GetComponent<Engine::CanvasGroup>();
  EXPECT_FALSE(group.blocksRaycasts);
  EXPECT_FALSE(group.interactable);

  // The taps that opened it still count until their window has passed (real time: the menu was
  // open only a moment here).
  Taps(5);
  // The five old times are still held, so the new taps bring the count to 6 through 10 and it
  // never equals 5.
  EXPECT_FALSE(menu.IsMenuOpen());
  world.StepSeconds(2.0f);
  // Comparing addresses proves that the same menu came back, and the search below that no second
  // one was made.
  EXPECT_EQ(&OpenedMenu(), &menu);
  EXPECT_TRUE(menu.IsMenuOpen());
  EXPECT_EQ(world.FindObjectsOfType<CheatMenu>().size(), 1u);
}

TEST_F(CheatMenuTest, TheLevelInfoShowsTheLoadedLevelWhenTheMenuOpens) {
  // Level 3 is loaded and then advanced before the menu exists, so the expected 4 can come only
  // from a refresh at opening.
  LoadLevel(3);
  run.loader().LoadNextLevel();
  world.Step();
  CheatMenu& menu = OpenedMenu();
  const CheatCurrentLevelInfoHandler& info = *menu.currentLevelInfoHandler;
  EXPECT_EQ(info.currentLevelIndexText->text, "Level index: 4");
  EXPECT_EQ(info.currentVirtualLevelIndexText->text, "Virtual level index: 4");
  EXPECT_EQ(info.currentLevelNameText->text, "Level name: Track4");
}

TEST_F(CheatMenuTest, ClearWipesEverySavedEntryAndOtherCommandsDoNothing) {
  CheatMenu& menu = OpenedMenu();
  CheatCommandSender& sender = *menu.GetComponentInChildren<CheatCommandSender>();
  struct Case {
    const char* line;
    bool clears;
  };
  // The command is the first word, compared with its case. Further words are ignored, while a
  // leading blank makes the first word empty, so " clear" does nothing.
  const Case cases[] = {{"clear", true}, {"clear all the saves", true}, {"Clear", false},
                        {" clear", false}, {"", false}, {"unclear", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Two unrelated entries are stored, this one directly and the progression through a completed
    // level, so the test shows that the command wipes more than one kind of data.
    world.preferences().SetFloat("gold_saved", 120.0f);
    run.Succeed();  // writes the stored progression
    // Empties the field so that the previous case's line cannot run into the one typed next.
    sender.commandInput->SetText("");
    Type(*sender.commandInput, c.line);
    ASSERT_TRUE(Engine::Press(*sender.sendCommandButton));
    EXPECT_EQ(world.preferences().HasKey("gold_saved"), !c.clears);
    EXPECT_EQ(Orlimo::ProgressionManager::LastSuccessfulLevelIndex().HasValue(), !c.clears);
    run.loader().ReloadCurrentLevel();  // a fresh level for the next completion
  }
}

TEST(CheatCommandSender, SplitsAtEverySingleBlank) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // A line with n blanks gives n + 1 words. Doubled, leading and trailing blanks therefore yield
  // empty words, and an empty line yields one empty word.
  const Case cases[] = {{"clear", {"clear"}},
                        {"give gold 250", {"give", "gold", "250"}},
                        {"a  b", {"a", "", "b"}},
                        {" x ", {"", "x", ""}},
                        {"", {""}}};
  for (const Case& c : cases) EXPECT_EQ(CheatCommandSender::SplitAtBlanks(c.line), c.words) << c.line;
}

TEST_F(CheatMenuTest, TheMoneyInputEarnsIntoEveryResourceOfItsName) {
  std::vector<UpgradeResource*> resources;
  {
    Engine::World::BuildScope scope(world);
    // Two resources share the name the cheat pays into and the third has another, so both the
    // spread to namesakes and the limit to them are tested.
    for (const char* name : {"gold_saved", "gold_saved", "Coin"}) {
      auto& r = world.CreateGameObject(name).AddComponent<UpgradeResource>();
      r.resourceName = name;
      r.value = 10.0f;
      resources.push_back(&r);
    }
  }
  CheatMenu& menu = OpenedMenu();
  EarnCoinCheat& earn = *menu.GetComponentInChildren<EarnCoinCheat>();
  ASSERT_EQ(earn.resourceName, "gold_saved");
  Type(*earn.earningInput, "250");
  ASSERT_TRUE(Engine::Press(*earn.earnButton));
  // The amount is added to the 10 already there, 10 + 250 = 260, and does not replace it.
  EXPECT_EQ(resources[0]->value, 260.0f);
  EXPECT_EQ(resources[1]->value, 260.0f);
  EXPECT_EQ(resources[2]->value, 10.0f);

  // Letters, nothing, a fraction and a number too large for an int: each must leave the balance
  // alone and log exactly one error, which is cleared before the next case.
  for (const char* bad : {"12a", "", "2.5", "99999999999"}) {
    SCOPED_TRACE(bad);
    earn.earningInput->SetText(bad);
    ASSERT_TRUE(Engine::Press(*earn.earnButton));
    EXPECT_EQ(resources[0]->value, 260.0f);
    EXPECT_EQ(world.log().Count(LogSeverity::Error, "EarnCoinCheat"), 1u);
    world.log().ClearRecords();
  }
}

TEST(EarnCoinCheat, ReadsWholeNumbersOnly) {
  EXPECT_EQ(EarnCoinCheat::ParseWholeNumber("250"), 250);
  EXPECT_EQ(EarnCoinCheat::ParseWholeNumber(" -40 "), -40);
  EXPECT_EQ(EarnCoinCheat::ParseWholeNumber("+7"), 7);
  for (const char* bad : {"", " ", "1.5", "1e3", "+-3", "0x10", "12 3"}) {
    EXPECT_THROW(EarnCoinCheat::ParseWholeNumber(bad), std::invalid_argument) << bad;
  }
  // One above the largest 32-bit int. Well-formed but too large input raises a different exception
  // from malformed input.
  EXPECT_THROW(EarnCoinCheat::ParseWholeNumber("2147483648"), std::out_of_range);
}

TEST_F(CheatMenuTest, TheMenuAndItsCreatorSurviveASceneLoad) {
  CheatMenu& menu = OpenedMenu();
  // The handle can tell whether the menu still exists, whereas the plain reference would dangle if
  // the scene load destroyed it; it is checked before the reference is used again.
  Engine::Handle<CheatMenu> handle(&menu);
  ASSERT_TRUE(Engine::Press(*menu.closeButton));
  world.LoadScene("Next");
  // Lets the taps that first opened the menu expire, since they would otherwise push the count
  // past five.
  world.StepSeconds(2.0f);
  ASSERT_TRUE(handle.IsAlive());
  EXPECT_EQ(&OpenedMenu(), handle.Get());
  EXPECT_TRUE(menu.IsMenuOpen());
}

TEST_F(CheatMenuTest, TheFrameRateCounterHidesItselfAndStaysOnTheInterfaceBus) {
  Engine::GameObject& go = world.CreateGameObject("FpsCounter");
  FpsCounterMenu& counter = go.AddComponent<FpsCounterMenu>();
  // The counter is on the bus before its first frame. The checks that follow show that neither
  // hiding itself nor a scene load takes it off, and that destroying it does.
  EXPECT_EQ(Orlimo::InterfaceBus<FpsCounterMenu>::Get(), &counter);
  world.Step();
  EXPECT_FALSE(go.activeSelf());
  world.LoadScene("Next");
  world.Step();
  EXPECT_EQ(Orlimo::InterfaceBus<FpsCounterMenu>::Get(), &counter);
  world.DestroyImmediate(&go);
  EXPECT_EQ(Orlimo::InterfaceBus<FpsCounterMenu>::GetEntryCount(), 0);
}

}  // namespace
}  // namespace Zephlark::Game::Cheats
