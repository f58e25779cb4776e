// The cheat menu's level jumper over a real level run: its buttons and drop-down pressed through
// the UI, the loads and the stored progression read back.

#include "devtools/cheats/cheat_level_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devtools/cheats/cheat_test_support.h"
#include "levels/progression_manager.h"

namespace Zephlark::Game::Cheats {
namespace {

using ::testing::ElementsAre;
using Testing::CheatJournal;
using Testing::CheatRun;

// Builds a new menu for every test, since gtest creates a fixture object per test. The CheatRun
// base is constructed before these members, so its world exists when the menu is built. The
// members depend on their order too: jumper comes from menu, and dropdown from jumper.
class CheatLevelLoaderTest : public ::testing::Test, public CheatRun {
 protected:
  CheatMenu& menu = BuildCheatMenu(world);
  CheatLevelLoader& jumper = *menu.cheatLevelLoader;
  Engine::Dropdown& dropdown = *jumper.levelsDropdown;

  // Any error collected during a test fails it, even when its own checks pass.
  void TearDown() override { EXPECT_EQ(Errors(), ""); }

  // Opens the menu again (it closes itself before every jump) and forgets what was journalled.
  void Reopen(CheatJournal& journal) {
    // Opened first and cleared second, so the opening itself leaves no line in the journal.
    menu.OpenMenu();
    journal.lines.clear();
  }
};

TEST_F(CheatLevelLoaderTest, TheDropDownListsTheLevelsAndShowsTheChosenOne) {
  ASSERT_EQ(dropdown.OptionCount(), 8);
  EXPECT_EQ(dropdown.options()[0].text, "Track0");
  EXPECT_EQ(dropdown.options()[7].text, "Track7");
  EXPECT_EQ(jumper.levelLoadInfoText->text, "Selected: Track0");
  // The label changes only through the jumper's listener, so this also shows that the drop-down is
  // bound.
  dropdown.SetValue(3);
  EXPECT_EQ(jumper.levelLoadInfoText->text, "Selected: Track3");
}

TEST_F(CheatLevelLoaderTest, NextRecordsTheLevelAsASuccessAfterClosingTheMenuThenLoadsTheNext) {
  LoadLevel(2);
  CheatJournal journal;
  Reopen(journal);
  ASSERT_TRUE(Engine::Press(*jumper.loadNextLevelButton));
  // ElementsAre checks the order as well: close, then completion of level 2, then the load of
  // level 3.
  EXPECT_THAT(journal.lines, ElementsAre("menu closed", "level completed 2 v2", "load started 2->3 v 2->3"));
  EXPECT_EQ(run.Indices(), "3/3");
  EXPECT_EQ(Orlimo::ProgressionManager::LastSuccessfulLevelIndex().Value(), 2);
  EXPECT_EQ(Orlimo::ProgressionManager::LastSuccessfulVirtualLevelIndex().Value(), 2);
  EXPECT_FALSE(menu.IsMenuOpen());
  // Opening had set the time scale to 0, so 1 shows that the jump resumed the game.
  EXPECT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(CheatLevelLoaderTest, TheSelectedLoadSetsTheVirtualIndexToTheChosenLevelsIndex) {
  // None of these starting indices is 6, so the 6/6 below cannot be left over from the first load.
  for (int virtualBefore : {1, 4, 7}) {
    SCOPED_TRACE(virtualBefore);
    LoadLevel(virtualBefore);
    CheatJournal journal;
    Reopen(journal);
    dropdown.SetValue(6);
    ASSERT_TRUE(Engine::Press(*jumper.loadSelectedLevelButton));
    EXPECT_EQ(run.Indices(), "6/6");
    ASSERT_FALSE(journal.lines.empty());
    EXPECT_EQ(journal.lines.front(), "menu closed");
    EXPECT_EQ(run.LoadedName(), "Track6");
  }
}

TEST_F(CheatLevelLoaderTest, ReloadKeepsTheVirtualIndexAndAnEmptyListLoadsNothing) {
  LoadLevel(5);
  run.loader().LoadNextLevel();  // level 6, virtual 6
  // The journal is created after this step, so it holds nothing of the setup loads.
  world.Step();
  CheatJournal journal;
  Reopen(journal);
  ASSERT_TRUE(Engine::Press(*jumper.reloadCurrentLevelButton));
  EXPECT_THAT(journal.lines, ElementsAre("menu closed", "load started 6->6 v 6->6"));

  Reopen(journal);
  dropdown.ClearOptions();
  // Called directly, to test the method's own check on an empty list.
  jumper.LoadSelectedLevel();
  EXPECT_TRUE(journal.lines.empty()) << "no close, no load";
  EXPECT_TRUE(menu.IsMenuOpen());
  EXPECT_EQ(run.Indices(), "6/6");
}

TEST_F(CheatLevelLoaderTest, UnbindingLeavesTheButtonsWithoutTheJumpersListeners) {
  jumper.HandleUnSubscription();
  CheatJournal journal;
  Engine::Press(*jumper.loadNextLevelButton);
  Engine::Press(*jumper.reloadCurrentLevelButton);
  dropdown.SetValue(4);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(jumper.levelLoadInfoText->text, "Selected: Track0");
  jumper.HandleSubscription();
  // The second call finds bindings already present and returns, which keeps the listener count at
  // 1.
  jumper.HandleSubscription();  // binds once
  EXPECT_EQ(jumper.loadNextLevelButton->onClick.ListenerCount(), 1u);
}

}  // namespace
}  // namespace Zephlark::Game::Cheats
