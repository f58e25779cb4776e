// The hand tutorial of the sack shop, played the way a new player meets it: the pulse by the buy
// button at the merge state, the slide between two lowest-level sacks, and when each ends.

#include "game/plinko/plinko_merge_tutorial.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/plinko/plinko_test_support.h"

namespace Zephlark::Game::PlinkoTests {
namespace {

LevelOptions FourOpenSlots() {
  LevelOptions options;
  options.shape.slotOpenLevels = {0, 0, 0, 0};
  options.savedMoneyStart = 10000.0f;
  return options;
}

// Where the slide should run for a sack: its screen point plus the offset (the canvas scale is 1
// on the default 720 x 1280 screen).
glm::vec2 SlidePoint(PlinkoLevel& level, size_t slot) {
  return level.ScreenOf(level.Slot(slot).Sack()->transform().position()) + glm::vec2(30.0f, -50.0f);
}

glm::vec2 HandAt(PlinkoLevel& level) { return glm::vec2(level.board.hand->transform().localPosition()); }

TEST(PlinkoMergeTutorialTest, ANewPlayerIsShownTheBuyButtonThenTheMergeOfTheirFirstTwoSacks) {
  PlinkoModules modules;
  PlinkoLevel level(FourOpenSlots());
  PlinkoMergeTutorial& tutorial = *level.board.tutorial;
  EXPECT_FALSE(tutorial.IsHandShown());
  level.EnterMergeState();

  // The pulse by the buy button.
  EXPECT_TRUE(tutorial.IsHandShown());
  EXPECT_TRUE(tutorial.IsBuyTutorialPlaying());
  EXPECT_FALSE(tutorial.IsMergeTutorialPlaying());
  const glm::vec2 button = level.board.buyButton->GetComponent<Engine::RectTransform>()->ScreenRect().center();
  EXPECT_NEAR(glm::distance(HandAt(level), button + glm::vec2(70.0f, -15.0f)), 0.0f, 1e-3f);
  level.Step(20);
  EXPECT_NE(level.board.hand->transform().localScale().x, 1.0f) << "it pulses";

  // One sack: the pulse ends, nothing to merge yet.
  ASSERT_TRUE(Engine::Press(*level.board.buyButton));
  EXPECT_FALSE(tutorial.IsHandShown());
  EXPECT_FALSE(tutorial.IsBuyTutorialPlaying());
  EXPECT_FALSE(tutorial.IsMergeTutorialPlaying());
  EXPECT_FLOAT_EQ(level.board.hand->transform().localScale().x, 1.0f) << "the cut pulse leaves it at rest";

  // Two level-0 sacks: the hand slides from the first to the second.
  ASSERT_TRUE(Engine::Press(*level.board.buyButton));
  EXPECT_TRUE(tutorial.IsHandShown());
  ASSERT_TRUE(tutorial.IsMergeTutorialPlaying());
  EXPECT_NEAR(glm::distance(tutorial.MergeFrom(), SlidePoint(level, 0)), 0.0f, 1e-2f);
  EXPECT_NEAR(glm::distance(tutorial.MergeTo(), SlidePoint(level, 1)), 0.0f, 1e-2f);
  const float before = glm::distance(HandAt(level), tutorial.MergeTo());
  level.Step(10);
  EXPECT_LT(glm::distance(HandAt(level), tutorial.MergeTo()), before) << "on its way to the second sack";
  EXPECT_FALSE(tutorial.IsBuyTutorialPlaying()) << "the buy tutorial does not come back";

  // A sack held by the finger hides the hand, which would cover it; let go, the hand is back.
  Engine::Input& input = level.world.Service<Engine::Input>();
  const glm::vec2 first = level.ScreenOf(level.Slot(0).Sack()->transform().position());
  input.QueuePointerDown(0, first);
  level.Step();
  input.QueuePointerMove(0, first + glm::vec2(20.0f, 10.0f));
  level.Step(3);
  EXPECT_FALSE(tutorial.IsHandShown()) << "hidden while the sack is held";
  EXPECT_TRUE(tutorial.IsMergeTutorialPlaying());
  input.QueuePointerMove(0, first);
  level.Step();
  input.QueuePointerUp(0, first);
  level.Step(3);
  ASSERT_EQ(level.StoredLevels(), (std::vector<int>{0, 0, -1, -1})) << "put back where it was";
  EXPECT_TRUE(tutorial.IsHandShown()) << "shown again once it is let go";

  // Moving the second sack to an empty slot restarts the slide between the new places.
  level.Drag(level.Slot(1).transform().position(), level.Slot(3).transform().position());
  level.Step();
  ASSERT_EQ(level.StoredLevels(), (std::vector<int>{0, -1, -1, 0}));
  ASSERT_TRUE(tutorial.IsMergeTutorialPlaying());
  EXPECT_NEAR(glm::distance(tutorial.MergeTo(), SlidePoint(level, 3)), 0.0f, 1e-2f);

  // The merge leaves one level-1 sack: the slide ends for good.
  level.Drag(level.Slot(0).transform().position(), level.Slot(3).transform().position());
  level.Step();
  ASSERT_EQ(level.StoredLevels(), (std::vector<int>{-1, -1, -1, 1}));
  EXPECT_FALSE(tutorial.IsHandShown());
  EXPECT_FALSE(tutorial.IsMergeTutorialPlaying());
  level.Step(30);
  EXPECT_FALSE(tutorial.IsHandShown());
}

TEST(PlinkoMergeTutorialTest, APlayerWhoBoughtBeforeSeesNoBuyTutorialAndThreeLowestSacksShowNoSlide) {
  PlinkoModules modules;
  LevelOptions options = FourOpenSlots();
  options.beforeBuild = [](Engine::World& w) {
    w.preferences().SetInt(PlinkoManager::BoughtSackAmountKey, 3);
    for (int i = 0; i < 3; ++i) w.preferences().SetInt(PlinkoSlot::KeyFor(i), 0);
  };
  PlinkoLevel level(options);
  level.EnterMergeState();
  EXPECT_FALSE(level.board.tutorial->IsHandShown());
  EXPECT_FALSE(level.board.tutorial->IsBuyTutorialPlaying());
  EXPECT_FALSE(level.board.tutorial->IsMergeTutorialPlaying());

  // Merging two of the three leaves a level-1 and a level-0 sack: still no slide.
  level.Drag(level.Slot(0).transform().position(), level.Slot(1).transform().position());
  level.Step();
  ASSERT_EQ(level.StoredLevels(), (std::vector<int>{-1, 1, 0, -1}));
  EXPECT_FALSE(level.board.tutorial->IsMergeTutorialPlaying());
}

TEST(PlinkoMergeTutorialTest, TwoLowestSacksAtTheMergeStateShowTheSlideAtOnce) {
  PlinkoModules modules;
  LevelOptions options = FourOpenSlots();
  options.beforeBuild = [](Engine::World& w) {
    w.preferences().SetInt(PlinkoManager::BoughtSackAmountKey, 2);
    w.preferences().SetInt(PlinkoSlot::KeyFor(1), 0);
    w.preferences().SetInt(PlinkoSlot::KeyFor(2), 0);
  };
  PlinkoLevel level(options);
  level.Step();
  EXPECT_FALSE(level.board.tutorial->IsMergeTutorialPlaying()) << "nothing before the merge state";
  level.EnterMergeState();
  EXPECT_FALSE(level.board.tutorial->IsBuyTutorialPlaying());
  ASSERT_TRUE(level.board.tutorial->IsMergeTutorialPlaying());
  EXPECT_NEAR(glm::distance(level.board.tutorial->MergeFrom(), SlidePoint(level, 1)), 0.0f, 1e-2f);
  EXPECT_NEAR(glm::distance(level.board.tutorial->MergeTo(), SlidePoint(level, 2)), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace Zephlark::Game::PlinkoTests
