// The money of the plinko bonus, driven through real frames and real physics: the finish line's
// pay and the spill it starts, what catchers and sacks pay for a ball, the merge state that ends
// the spill (all balls caught, or the timer) and pays the board's money into the saved money, and
// the saved money reaching the preference store at the merge state only.

#include "game/plinko/plinko_manager.h"

#include <cmath>
#include <numeric>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/prefs/prefs_test_support.h"
#include "engine/standins/floating_numbers.h"
#include "engine/standins/text_label_3d.h"
#include "game/plinko/coin_burst.h"
#include "game/plinko/plinko_finish_line.h"
#include "game/plinko/plinko_money_view.h"
#include "game/plinko/plinko_test_support.h"
#include "game/plinko/spawner_animation.h"

namespace Zephlark::Game::PlinkoTests {
namespace {

using ::testing::ElementsAre;

Plinko::FinishLine& AddFinishLine(PlinkoLevel& level) {
  Engine::GameObject* go =
      level.world.Service<Engine::TemplateRegistry>().Instantiate(level.world, PlinkoTemplateNames::PlinkoFinishLine, nullptr);
  go->transform().SetPosition({0.0f, 0.0f, 190.0f});
  return *go->GetComponent<Plinko::FinishLine>();
}

TEST(PlinkoFinishLineTest, PaysAHundredAtOnceAndStartsTheSpillOneAndAHalfSecondsLater) {
  PlinkoModules modules;
  PlinkoLevel level;
  PlinkoJournal journal;
  Plinko::FinishLine& finish = AddFinishLine(level);
  level.Step();

  finish.OnInteract();
  EXPECT_THAT(journal.lines, ElementsAre("FinishPassed", "ResourceChange gold_saved 100"));
  EXPECT_FLOAT_EQ(level.money->value, 100.0f);
  EXPECT_FALSE(level.manager->IsSpillStarted());

  level.Step(89);  // 1.5 s is 90 frames
  EXPECT_FALSE(level.manager->IsSpillStarted());
  EXPECT_EQ(level.board.gate->transform().localScale().x, 1.0f) << "the gate is still shut";
  level.Step();
  EXPECT_TRUE(level.manager->IsSpillStarted());
  level.StepSeconds(1.0f);
  EXPECT_LT(level.board.gate->transform().localScale().x, 0.05f) << "the spawner's animation drew the gate back";
  EXPECT_EQ(level.board.gate->transform().localPosition().x, 0.0f) << "without leaving the board";

  // Brushing the line again pays nothing more and starts nothing more.
  finish.OnInteract();
  EXPECT_EQ(journal.Count("FinishPassed"), 1u);
  EXPECT_FLOAT_EQ(level.money->value, 100.0f);
}

// A ball of `power` let fall into slot 0, holding a sack of `sackLevel` (-1: no sack, so the
// catcher below takes it).
struct CatchCase {
  const char* name;
  int sackLevel;
  int power;
  float pay;
};

class PlinkoCatchTest : public ::testing::TestWithParam<CatchCase> {};

TEST_P(PlinkoCatchTest, PaysTheBallsPowerTimesTheCatchersMultiplier) {
  const CatchCase& c = GetParam();
  PlinkoModules modules;
  PlinkoLevel level;
  PlinkoJournal journal;
  if (c.sackLevel >= 0) level.Slot(0).ChangeSackLevel(c.sackLevel);
  level.Step();
  const float before = level.manager->collectedMoney;

  const glm::vec3 above = level.Slot(0).transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  Engine::Handle<PlinkoBall> ball(level.DropBallAt(above, c.power));
  ASSERT_TRUE(level.StepUntil([&] { return !journal.moneyChanges.empty(); }, 3.0f)) << "the ball was never caught";

  EXPECT_THAT(journal.moneyChanges, ElementsAre(c.pay));
  EXPECT_FLOAT_EQ(level.manager->collectedMoney - before, c.pay);
  level.Step();
  EXPECT_FALSE(ball.IsAlive()) << "what caught the ball destroyed it";
  // One catch, however long the ball lay in the catcher's or the sack's reach.
  level.Step(30);
  EXPECT_EQ(journal.moneyChanges.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Catches, PlinkoCatchTest,
                         ::testing::Values(CatchCase{"CatcherTakesATenth", -1, 10, 1.0f},
                                           CatchCase{"CatcherTakesATenthOfAnOddPower", -1, 5, 0.5f},
                                           CatchCase{"LowestSackPaysThePower", 0, 10, 10.0f},
                                           CatchCase{"LevelTwoSackPaysThreeTimes", 2, 10, 30.0f},
                                           CatchCase{"LevelFourSackPaysFiveTimes", 4, 7, 35.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlinkoSpillTest, BeginsTheMergeStateOnTheFrameTheLastBallIsCaughtAndPaysTheTruncatedTotal) {
  PlinkoModules modules;
  LevelOptions options;
  options.shape.slotOpenLevels = {};  // no slots: the catcher takes every ball
  options.savedMoneyStart = 200.0f;
  PlinkoLevel level(options);
  PlinkoJournal journal;
  level.StepSeconds(1.2f);
  ASSERT_EQ(level.manager->SpawnedBallCount(), 10) << "ten balls of power 1 at the level's start";
  level.manager->AddNewBall(569);  // pays 56.9 in the catcher
  level.StepSeconds(1.0f);
  EXPECT_EQ(level.manager->CaughtBallCount(), 0) << "the balls wait in the glass until the spill";

  level.manager->SpillBalls();
  bool sameFrame = false;
  ASSERT_TRUE(level.StepUntil([&] {
    if (level.manager->CaughtBallCount() == level.manager->SpawnedBallCount()) {
      sameFrame = level.manager->IsMergeStarted();
      return true;
    }
    EXPECT_FALSE(level.manager->IsMergeStarted());
    return false;
  }, 9.0f));
  EXPECT_TRUE(sameFrame);

  // 10 x 0.1 + 56.9 = 57.9: 57 is paid, once.
  EXPECT_NEAR(level.manager->collectedMoney, 57.9f, 1e-3f);
  EXPECT_FLOAT_EQ(level.money->value, 257.0f);
  EXPECT_EQ(level.board.moneyView->text()->text, "57 $");
  EXPECT_EQ(journal.Count("MergeStateStarted"), 1u);
  EXPECT_EQ(journal.lines.back(), "MergeStateStarted");

  // A ball that arrives after the merge state began still counts on the board, not in the money.
  level.manager->AddNewBall(100);
  ASSERT_TRUE(level.StepUntil([&] { return level.manager->CaughtBallCount() == 12; }, 6.0f));
  EXPECT_NEAR(level.manager->collectedMoney, 67.9f, 1e-3f);
  EXPECT_EQ(level.board.moneyView->text()->text, "67 $");
  EXPECT_FLOAT_EQ(level.money->value, 257.0f);
  EXPECT_EQ(journal.Count("MergeStateStarted"), 1u);
}

TEST(PlinkoSpillTest, EveryCatchShowsItsAmountAsAPopUpAboveTheCatch) {
  PlinkoModules modules;
  PlinkoLevel level;
  level.Slot(0).ChangeSackLevel(2);
  level.Step();
  const glm::vec3 above = level.Slot(0).transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  level.DropBallAt(above, 10);
  auto* popups = level.board.moneyView->damageNumberPrefab.Get();
  ASSERT_TRUE(level.StepUntil([&] { return popups->LiveCount() == 1; }, 3.0f));
  Engine::FloatingNumberPopup* popup = popups->LivePopups().front();
  EXPECT_EQ(popup->label()->text, "30 $");
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, PlinkoMoneyView::PopupScale);
  EXPECT_NEAR(popup->startPosition().x, above.x, 0.5f);
  EXPECT_EQ(level.board.moneyView->text()->text, "30 $");
  const std::vector<CoinBurst*> bursts = level.world.FindObjectsOfType<CoinBurst>();
  ASSERT_EQ(bursts.size(), 1u) << "coins jump out of the catch";
  EXPECT_NEAR(bursts.front()->transform().position().x, above.x, 0.5f);
}

// A catch low on the board, in an open slot's sack or past a closed slot, writes its amount above
// the slots' locks and labels, never over them; a catch high on the board starts where it is.
TEST(PlinkoSpillTest, APopUpStartsAboveTheSlotsLocks) {
  PlinkoModules modules;
  PlinkoLevel level;
  level.Step();
  const PlinkoMoneyView& view = *level.board.moneyView;
  const Engine::Transform* lock = nullptr;
  for (PlinkoSlot* slot : level.board.slots) {
    if (const Engine::Transform* found = slot->transform().Find("LevelLabel/Lock"); found && found->gameObject().activeInHierarchy()) lock = found;
  }
  ASSERT_NE(lock, nullptr) << "a closed slot shows its lock";
  const float lockTop = lock->position().y + 0.3f;
  const float slotY = level.Slot(0).transform().position().y;
  struct Case {
    const char* name;
    float caughtAboveSlot;  // where the ball is caught, above the slots' centre
    bool lifted;            // whether the pop-up must start higher than the catch
  };
  const Case cases[] = {
      {"in a sack", 0.0f, true},
      {"under the slots", -0.6f, true},
      {"high on the board", 6.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 caught(lock->position().x, slotY + c.caughtAboveSlot, lock->position().z);
    const glm::vec3 start = view.PopupStart(caught);
    EXPECT_GT(start.y, lockTop + 0.1f) << "above the lock";
    EXPECT_NEAR(start.x, caught.x, 1e-4f);
    if (!c.lifted) {
      EXPECT_NEAR(start.y, caught.y + view.offset.y, 1e-4f);
    }
  }
}

TEST(PlinkoSpillTest, AStuckBallHoldsTheMergeStateBackForTenSecondsFromTheSpill) {
  PlinkoModules modules;
  PlinkoLevel level;
  level.StepSeconds(1.2f);
  // A ball that never comes down: the glass keeps it even with the gate open.
  PlinkoBall* stuck = level.manager->AddNewBall(1);
  stuck->GetComponent<Engine::Rigidbody>()->isKinematic = true;
  level.Step();

  level.manager->SpillBalls();
  level.Step(599);  // 10 s is 600 frames
  EXPECT_EQ(level.manager->CaughtBallCount(), 10) << "every other ball came down";
  EXPECT_FALSE(level.manager->IsTimePassedForMergeState());
  EXPECT_FALSE(level.manager->IsMergeStarted());
  level.Step();
  EXPECT_TRUE(level.manager->IsTimePassedForMergeState());
  // The every-frame check runs before the frame's routines: it sees the timer on the next frame.
  EXPECT_FALSE(level.manager->IsMergeStarted());
  level.Step();
  EXPECT_TRUE(level.manager->IsMergeStarted());
  EXPECT_EQ(level.manager->CaughtBallCount(), 10);
}

TEST(PlinkoSpillTest, WithNothingLeftOnTheBoardTheMergeStateBeginsOnTheFrameAfterTheSpill) {
  PlinkoModules modules;
  PlinkoLevel level;
  // The gate opened early: the start balls come down before any spill, and nothing happens.
  level.board.spawner->PlayNext();
  ASSERT_TRUE(level.StepUntil([&] { return level.manager->CaughtBallCount() == 10; }, 10.0f));
  level.Step(30);
  EXPECT_FALSE(level.manager->IsMergeStarted());

  level.manager->SpillBalls();
  level.Step();
  EXPECT_TRUE(level.manager->IsMergeStarted());
}

// The saved money under the preference store's key, as the next launch would read it.
float Stored(PlinkoLevel& level) { return level.world.preferences().GetFloat("gold_saved", -1.0f); }

TEST(PlinkoMoneySavingTest, TheLevelsMoneyReachesTheStoreAtTheMergeStateOnly) {
  Engine::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "prefs.db";
  PlinkoModules modules;
  {
    LevelOptions options;
    options.storeFile = &file;
    options.beforeBuild = [](Engine::World& w) { w.preferences().SetFloat("gold_saved", 500.0f); };
    PlinkoLevel level(options);
    Plinko::FinishLine& finish = AddFinishLine(level);
    level.Step();
    EXPECT_FLOAT_EQ(level.money->GetValue(), 500.0f);

    Orlimo::EventBus<Orlimo::LevelStartEvent>::Emit(nullptr, Orlimo::LevelStartEvent(0, 0));
    finish.OnInteract();
    EXPECT_FLOAT_EQ(level.money->value, 600.0f);
    EXPECT_FLOAT_EQ(Stored(level), 500.0f) << "the finish's pay waits for the merge state";

    ASSERT_TRUE(level.StepUntil([&] { return level.manager->IsMergeStarted(); }, 15.0f));
    const float paid = std::trunc(level.manager->collectedMoney);
    EXPECT_GT(paid, 0.0f) << "the start balls paid something";
    EXPECT_FLOAT_EQ(level.money->value, 600.0f + paid);
    EXPECT_FLOAT_EQ(Stored(level), 600.0f + paid);

    // From the merge state on, the shop's purchases are stored at once.
    level.manager->AddNewSack();  // free
    level.manager->AddNewSack();  // 100
    EXPECT_FLOAT_EQ(Stored(level), 500.0f + paid);
  }
  {
    // The next level is left after its first tap, before its merge state.
    LevelOptions options;
    options.storeFile = &file;
    PlinkoLevel level(options);
    Plinko::FinishLine& finish = AddFinishLine(level);
    level.Step();
    const float atStart = level.money->GetValue();
    Orlimo::EventBus<Orlimo::LevelStartEvent>::Emit(nullptr, Orlimo::LevelStartEvent(1, 1));
    finish.OnInteract();
    level.manager->AddNewSack();  // 200, spent in memory only
    level.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Stored(level), atStart);
  }
  {
    LevelOptions options;
    options.storeFile = &file;
    PlinkoLevel level(options);
    level.Step();
    EXPECT_FLOAT_EQ(level.money->GetValue(), Stored(level));
    EXPECT_LT(level.money->GetValue(), 600.0f) << "the second level's finish pay was not kept";
  }
}

}  // namespace
}  // namespace Zephlark::Game::PlinkoTests
