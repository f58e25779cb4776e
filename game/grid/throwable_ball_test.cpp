#include "game/grid/throwable_ball.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/standins/audio_source.h"
#include "engine/standins/particle_system.h"
#include "engine/standins/text_label_3d.h"
#include "game/grid/ball_tester.h"
#include "game/grid/grid_settings.h"
#include "game/runner/runner_test_support.h"

namespace Zephlark::Game {
namespace {

using RunnerTest::RunnerWorld;

TEST(ThrowableBallTest, BallPowerFollowsTheLevelOnALogScaleCappedByTheGridDepth) {
  struct Case {
    int level, maxDepth, power;
  };
  // The pairs stand on both sides of a threshold: level 45 gives 4.98 and level 46 gives 5.001, so
  // the power goes from 4 to 5. The others show the limits: -5 is raised to 0, 1000 gives 7.97 but
  // is capped at 6, and level 2 is held to a grid depth of 1.
  const Case cases[] = {{-5, 6, 0}, {0, 6, 0},   {1, 6, 1},   {2, 6, 2},    {5, 6, 2},    {6, 6, 3},
                        {16, 6, 3}, {17, 6, 4},  {45, 6, 4},  {46, 6, 5},   {129, 6, 5},  {130, 6, 6},
                        {1000, 6, 6}, {365, 8, 6}, {366, 8, 7}, {100000, 8, 8}, {2, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(ThrowableBall::BallPowerFor(c.level, c.maxDepth), c.power) << "level " << c.level << ", maxDepth " << c.maxDepth;
  }
}

// A ball rolling in front of a holder that stands still at z = 2 (the character's spawn point).
struct RollingBall {
  // Must stay the first member, because grid and holder are initialised from it in order of
  // declaration.
  RunnerWorld rw{25, 200};
  GridManager& grid = rw.BuildGrid();
  Engine::GameObject& holder = rw.world.CreateGameObject("BallSpawnPos");
  ThrowableBall* ball = nullptr;

  explicit RollingBall(int level, float x = 0.1f) {
    holder.transform().SetPosition({x, 0.0f, 2.0f});
    ball = &rw.MakeBall(level, {x, 0.0f, 1.2f});
    // Lets the ball live through its first frame while still queued, so it is taken from the same
    // state as a ball waiting in the queue.
    rw.world.Step();
    ball->InitializeOnMove(100.0f, 1);
    ball->transform().SetParent(&holder.transform(), true);
    // Puts the ball's centre on the holder. From then on the per-frame placement sets y and z,
    // while x stays at the holder's.
    ball->transform().SetLocalPosition(glm::vec3(0.0f));
  }
};

TEST(ThrowableBallTest, ARollingBallGrowsFromSizeOneToThreeInThirteenAndAThirdSeconds) {
  RollingBall rolling(6);
  ThrowableBall& ball = *rolling.ball;
  GridModifier& modifier = *ball.gridModifier();
  int firstFrameOfSize2 = -1, firstFrameOfSize3 = -1;
  // Size 3 is due at frame 800; the 100 frames after it show that the growth stops there.
  for (int frame = 1; frame <= 900; ++frame) {
    rolling.rw.world.Step();
    const float scale = ball.transform().localScale().x;
    ASSERT_NEAR(scale / 0.2f, 2.0f * ball.currentSize() + 1.0f, 1e-4f) << "frame " << frame;
    // The bottom sits a cell deeper per point of power (3 for level 6); the back stays put.
    ASSERT_NEAR(ball.transform().position().y, scale / 2.0f - 0.2f * 3.0f, 1e-5f);
    // The holder stands at z = 2 and half the starting diameter of 0.6 is 0.3, so the back stays
    // at 1.7 whatever the size.
    ASSERT_NEAR(ball.transform().position().z - scale / 2.0f, 2.0f - 0.3f, 1e-5f);
    if (modifier.size == 2 && firstFrameOfSize2 < 0) firstFrameOfSize2 = frame;
    if (modifier.size == 3 && firstFrameOfSize3 < 0) firstFrameOfSize3 = frame;
    ASSERT_EQ(modifier.size, static_cast<int>(ball.currentSize()));
  }
  // 0.15 a second at 60 frames a second: size 2 after 400 frames, 3 after 800.
  EXPECT_NEAR(firstFrameOfSize2, 400, 1);
  // One frame of tolerance covers the rounding from adding 0.0025 hundreds of times.
  EXPECT_NEAR(firstFrameOfSize3, 800, 1);
  EXPECT_FLOAT_EQ(ball.currentSize(), ThrowableBall::MaxSize);
  EXPECT_FLOAT_EQ(ball.transform().localScale().x, 7 * 0.2f);  // 3 cells at size 1, 7 at size 3
  EXPECT_EQ(ball.GetCurrentSize(), 3);
}

TEST(ThrowableBallTest, ThePowerArgumentHasNoEffectTheLevelDecidesHowDeepTheBallDigs) {
  RollingBall rolling(6);
  rolling.rw.world.Step();
  EXPECT_EQ(rolling.ball->gridModifier()->power, 3);
  // The centre cell under the ball (x = 0.1 is column 13) went three layers down.
  GridNode* centre = rolling.grid.GetGridFromWorldPosition(rolling.ball->transform().position());
  ASSERT_NE(centre, nullptr);
  // 0.1 lies 2.6 from the grid's start at -2.5, and 2.6 / 0.2 is 13.
  EXPECT_EQ(centre->x, 13);
  EXPECT_EQ(centre->depthLevel, 3);
  // At size 1 the ball presses one column on each side of the centre, a layer less deep than the
  // centre; column 11 is two away and stays untouched.
  EXPECT_EQ(rolling.grid.GetNode(12, centre->z)->depthLevel, 2);
  EXPECT_EQ(rolling.grid.GetNode(11, centre->z)->depthLevel, 0);
}

TEST(ThrowableBallTest, RollingStopsTheBobbingSwitchesTheParticlesOnAndPlaysTheRollSound) {
  RunnerWorld rw;
  ThrowableBall& ball = rw.MakeBall(2);
  Engine::Transform& sphere = *ball.sphereTweenParent.Get();
  float highest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    rw.world.Step();
    // The highest point over 60 frames is kept, since a single reading could fall on the low end
    // of the bob.
    highest = std::max(highest, sphere.localPosition().y);
  }
  EXPECT_GT(highest, 0.1f);  // bobbing in the queue
  EXPECT_FALSE(ball.cubeParticle->gameObject().activeSelf());
  EXPECT_EQ(ball.gridModifier(), nullptr);

  ball.InitializeOnMove(12.0f, 0);
  EXPECT_EQ(ball.ballState(), BallState::InPlayer);
  EXPECT_EQ(sphere.localPosition(), glm::vec3(0.0f));
  EXPECT_TRUE(ball.cubeParticle->gameObject().activeSelf());
  EXPECT_TRUE(ball.smokeParticle->isPlaying());
  EXPECT_TRUE(ball.rollSource->isPlaying());
  EXPECT_FLOAT_EQ(ball.maxDistance(), 12.0f);
  // Half a second more shows that the bob was ended and does not start again.
  rw.world.StepFrames(30);
  EXPECT_EQ(sphere.localPosition(), glm::vec3(0.0f));

  ball.Throw();
  EXPECT_TRUE(ball.IsThrown());
  EXPECT_EQ(ball.GetComponent<Engine::Rigidbody>()->velocity(), glm::vec3(0.0f, 0.0f, 10.0f));
  EXPECT_FALSE(ball.rollSource->isPlaying());
  EXPECT_EQ(ball.throwSource->playCount(), 1);
  EXPECT_FALSE(ball.powerText->enabled());
}

TEST(ThrowableBallTest, AQueuedBallNeverChangesItsSizeOrPlaceAndNeverDigs) {
  RunnerWorld rw;
  GridManager& grid = rw.BuildGrid();
  ThrowableBall& ball = rw.MakeBall(17, {0.1f, 0.0f, 3.0f});
  // Different from the 0.6 that size 1 would give, so a stray scale update of the queued ball
  // would show.
  ball.transform().SetLocalScale(glm::vec3(0.3f));
  auto* modifier = ball.GetComponent<GridModifier>();
  modifier->power = 4;  // even a modifier given power stays off while queued
  rw.world.StepFrames(120);
  EXPECT_EQ(ball.transform().position(), glm::vec3(0.1f, 0.0f, 3.0f));
  EXPECT_EQ(ball.transform().localScale(), glm::vec3(0.3f));
  EXPECT_FLOAT_EQ(ball.currentSize(), 1.0f);
  // The ground check returns early for a queued ball and never writes this flag, so it keeps the
  // value the ball was made with.
  EXPECT_FALSE(modifier->canModify);
  EXPECT_EQ(grid.GetGridFromWorldPosition(ball.transform().position())->depthLevel, 0);
  EXPECT_EQ(ball.powerText->text, "17");
}

TEST(ThrowableBallTest, AThrownBallStartsToDisappearOnTheStepItsDistanceReachesTheLimit) {
  RunnerWorld rw;
  rw.world.SetManualFrameTime(0.02f);  // one physics step a frame
  rw.BuildGrid();
  ThrowableBall& ball = rw.MakeBall(1, {0.1f, 0.0f, 1.0f});
  rw.world.Step();
  ball.InitializeOnMove(20.0f, 0);
  ball.Throw();
  // The steps on which |velocity z| × step adds up to 20, as the ball adds it.
  int expectedStep = 0;
  // Repeats the ball's own float additions instead of assuming 20 / 0.2 = 100, as rounding can
  // move the limit by a step.
  for (float sum = 0.0f; sum < 20.0f; ++expectedStep) sum += std::fabs(10.0f * 0.02f);
  ASSERT_NEAR(expectedStep, 100, 1);

  // The ball is destroyed before the test ends, so the last checks ask this handle and no longer
  // touch the reference.
  Engine::Handle<Engine::GameObject> object(ball.gameObject());
  for (int step = 1; step < expectedStep; ++step) rw.world.Step();
  EXPECT_EQ(ball.ballState(), BallState::Thrown);
  // The tolerance is just over one step of 0.2.
  EXPECT_NEAR(ball.transform().position().z, 1.0f + 0.2f * (expectedStep - 1), 0.21f);
  rw.world.Step();
  EXPECT_EQ(ball.ballState(), BallState::OnDestroyWait);
  EXPECT_EQ(ball.GetComponent<Engine::Rigidbody>()->velocity(), glm::vec3(0.0f));
  const float scaleAtStart = ball.transform().localScale().x;

  // Every later step restarts the shrink, yet the removal stays disappearTime after the first call.
  rw.world.StepFrames(9);
  ASSERT_TRUE(object.IsAlive());
  EXPECT_LT(ball.transform().localScale().x, scaleAtStart * 0.6f);
  rw.world.Step();
  EXPECT_FALSE(object.IsAlive());
}

TEST(ThrowableBallTest, OnUnbreakableGroundABallNeitherGrowsNorCountsItsDistanceAndRidesOnTheGround) {
  RunnerWorld rw;
  rw.world.SetManualFrameTime(0.02f);
  GridManager& grid = rw.BuildGrid();
  // The platform covers z from 3 to 6. In 60 steps the ball goes from 1 to about 13, so it rolls
  // on and off again.
  rw.MakeGround(-2.5f, 2.5f, 3.0f, 6.0f, 0.0f);
  ThrowableBall& ball = rw.MakeBall(1, {0.1f, 0.0f, 1.0f});
  rw.world.Step();
  ball.InitializeOnMove(100.0f, 0);
  ball.Throw();

  bool sawGround = false, leftGround = false;
  float sizeOnGround = 0.0f, distanceOnGround = 0.0f;
  for (int step = 0; step < 60; ++step) {
    rw.world.Step();
    if (ball.IsOnUnbreakableGround()) {
      if (!sawGround) {
        sawGround = true;
        sizeOnGround = ball.currentSize();
        // The step that finds the ground has already added its distance by then, so from this
        // sample on the value must not change.
        distanceOnGround = ball.distanceTravelled();
      }
      EXPECT_FLOAT_EQ(ball.currentSize(), sizeOnGround);
      EXPECT_FLOAT_EQ(ball.distanceTravelled(), distanceOnGround);
      // The platform's surface is at height 0, so the centre sits half a diameter above it with no
      // depth taken off for power.
      EXPECT_NEAR(ball.transform().position().y, ball.transform().localScale().y / 2.0f, 1e-5f);
      EXPECT_TRUE(ball.lastHit().collider.IsAlive());
    } else if (sawGround) {
      leftGround = true;
    }
  }
  EXPECT_TRUE(sawGround);
  EXPECT_TRUE(leftGround);
  EXPECT_GT(ball.currentSize(), sizeOnGround);
  EXPECT_GT(ball.distanceTravelled(), distanceOnGround);
  // It dug before and after the platform, and kept digging under it (nothing blocks it there).
  EXPECT_EQ(grid.GetGridFromWorldPosition({0.1f, 0.0f, 2.0f})->depthLevel, 1);
  EXPECT_EQ(grid.GetGridFromWorldPosition({0.1f, 0.0f, 4.5f})->depthLevel, 1);
  EXPECT_EQ(grid.GetGridFromWorldPosition({0.1f, 0.0f, 8.0f})->depthLevel, 1);
}

TEST(ThrowableBallTest, AThrownBallDoesNotDigOverAGridModifyBlockerAndDigsAgainPastIt) {
  RunnerWorld rw;
  rw.world.SetManualFrameTime(0.02f);
  GridManager& grid = rw.BuildGrid();
  Engine::GameObject& lid = rw.MakeGround(-2.5f, 2.5f, 4.0f, 8.0f, 0.0f);
  // This component is what sets the lid apart from the plain platform of the test before, under
  // which the ball kept digging.
  lid.AddComponent<RunnerTest::BlockerStandIn>();
  ThrowableBall& ball = rw.MakeBall(1, {0.1f, 0.0f, 1.0f});
  rw.world.Step();
  ball.InitializeOnMove(100.0f, 0);
  ball.Throw();

  std::vector<bool> canModify;
  std::vector<float> z;
  for (int step = 0; step < 70; ++step) {
    rw.world.Step();
    canModify.push_back(ball.gridModifier()->canModify);
    z.push_back(ball.transform().position().z);
  }
  // Digging stops once, while the ball is over the lid, and starts again after it.
  int switches = 0;
  for (size_t i = 1; i < canModify.size(); ++i) switches += canModify[i] != canModify[i - 1] ? 1 : 0;
  // One switch off and one back on; a higher number would mean the flag flickers somewhere over
  // the lid.
  EXPECT_EQ(switches, 2);
  for (size_t i = 0; i < canModify.size(); ++i) {
    // The ray is tilted forward, so the flag does not change exactly at the edges 4 and 8. Half a
    // unit on both sides of each edge is left unchecked.
    if (z[i] > 4.5f && z[i] < 7.5f) {
      EXPECT_FALSE(canModify[i]) << "z " << z[i];
    } else if (z[i] < 3.5f || z[i] > 8.5f) {
      EXPECT_TRUE(canModify[i]) << "z " << z[i];
    }
  }
  // Under the middle of the lid nothing was pressed; before and after it the ball dug.
  EXPECT_EQ(grid.GetGridFromWorldPosition({0.1f, 0.0f, 6.0f})->depthLevel, 0);
  EXPECT_EQ(grid.GetGridFromWorldPosition({0.1f, 0.0f, 2.5f})->depthLevel, 1);
  EXPECT_EQ(grid.GetGridFromWorldPosition({0.1f, 0.0f, 10.0f})->depthLevel, 1);
}

TEST(ThrowableBallTest, EveryModificationIsCountedOnTheFractionDisplay) {
  RollingBall rolling(17);  // power 4: 3 + 4 + 3 layers on a fresh row of three columns
  ThrowableBall& ball = *rolling.ball;
  rolling.rw.world.Step();
  // The first modification presses the 3 x 3 square under the ball: 3 rows of (3 + 4 + 3) layers.
  BallFractionManager& fractions = *ball.fractionManager.Get();
  EXPECT_EQ(fractions.TotalFraction(), 3 * (3 + 4 + 3));
  EXPECT_EQ(fractions.amountForEachDepth[0], 9);
  EXPECT_EQ(fractions.amountForEachDepth[3], 3);
  rolling.rw.world.StepFrames(5);  // standing still: nothing more breaks
  EXPECT_EQ(fractions.TotalFraction(), 30);
  // Its debris flies in the colour of the deepest layer it broke (the fourth, under its centre).
  ASSERT_TRUE(ball.cubeParticle.IsAlive());
  EXPECT_EQ(ball.cubeParticle->startColor, GridSettings::Instance().DepthColor(3));
  EXPECT_NE(ball.cubeParticle->startColor, GridSettings::Instance().DepthColor(0));
}

TEST(ThrowableBallTest, AHoleThatTakesTheBallStopsItsDiggingAndPlacing) {
  RollingBall rolling(6);
  ThrowableBall& ball = *rolling.ball;
  rolling.rw.world.Step();
  ball.transform().SetParent(nullptr, true);
  ball.Throw();
  rolling.rw.world.StepFrames(3);
  ball.OnMovedToHole();
  EXPECT_TRUE(ball.isMovingToHole());
  EXPECT_FALSE(ball.GetComponent<Engine::SphereCollider>()->enabled());
  EXPECT_TRUE(ball.GetComponent<Engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(ball.gridModifier()->canModify);
  const float size = ball.currentSize();
  // For this power the per-frame placement would bring y back to about -0.3, so a y still at -3
  // proves that it no longer runs.
  ball.transform().SetPosition({1.0f, -3.0f, 9.0f});  // where the hole moves it
  rolling.rw.world.StepFrames(5);
  EXPECT_FLOAT_EQ(ball.currentSize(), size);
  EXPECT_FLOAT_EQ(ball.transform().position().y, -3.0f);
}

// A ball in the queue is a few objects: its fraction shells are built when it leaves the queue,
// once, hidden until revealed. Its plinko balls are no objects of its own, only a number that it
// gives out once per trip (the grinder takes the balls themselves from the session's pool).
TEST(ThrowableBallTest, ItsShellsAreBuiltWhenItLeavesTheQueueAndItsPlinkoBallsGoOncePerTrip) {
  RunnerWorld rw;
  rw.tunings.ball.plinkoBallCount = 12;
  rw.Retune();
  ThrowableBall* ball = &BuildThrowableBall(rw.world, nullptr, rw.tunings.ball);
  rw.world.Step();
  EXPECT_TRUE(ball->ballParent->children().empty()) << "it carries no objects for its plinko balls";
  EXPECT_TRUE(ball->fractionManager->fractionsList().empty());

  ball->ChangeState(BallState::InPlayer);
  ball->ChangeState(BallState::InPlayer);  // a second change builds nothing more
  ASSERT_EQ(ball->fractionManager->fractionsList().size(), static_cast<size_t>(rw.tunings.ball.fractionShells));
  for (const auto& shell : ball->fractionManager->fractionsList()) {
    EXPECT_EQ(shell->totalAmount, rw.tunings.ball.partsPerShell);
    for (const auto& part : shell->partRenderers()) EXPECT_FALSE(part->gameObject().activeSelf()) << "hidden until revealed";
  }

  EXPECT_EQ(ball->TakePlinkoBalls(5), 5);
  EXPECT_EQ(ball->TakePlinkoBalls(100), 7) << "only what it still carries";
  EXPECT_EQ(ball->TakePlinkoBalls(1), 0);
  EXPECT_EQ(ball->TakePlinkoBalls(-3), 0);
  ball->ResetForReuse();
  EXPECT_EQ(ball->PlinkoBallsLeft(), 12) << "a new trip carries them all again";
  EXPECT_EQ(ball->fractionManager->fractionsList().size(), static_cast<size_t>(rw.tunings.ball.fractionShells))
      << "the shells stay built for the next trip";
}

TEST(ThrowableBallTest, TheTesterThrowsABallThatTravelsItsFinalDistance) {
  RunnerWorld rw;
  rw.world.SetManualFrameTime(0.02f);
  rw.BuildGrid();
  Engine::GameObject& go = *rw.templates.Instantiate(rw.world, RunnerTemplateNames::BallTester, nullptr);
  go.transform().SetPosition({0.1f, 0.0f, 2.0f});
  BallTester& tester = *go.GetComponent<BallTester>();
  tester.FinalDistance = 4.0f;
  tester.FinalPower = 6.0f;
  // No step is run around this call, so the checks see the ball just as the tester left it, thrown
  // before its first frame.
  ThrowableBall* ball = tester.ThrowBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->IsThrown());
  EXPECT_FLOAT_EQ(ball->maxDistance(), 4.0f);
  EXPECT_EQ(ball->transform().position(), glm::vec3(0.1f, 0.0f, 2.0f));
  // Level 0 gives power 0, so this ball rolls without pressing any layer.
  EXPECT_EQ(ball->gridModifier()->power, 0);  // a level-0 ball: FinalPower changes nothing
}

}  // namespace
}  // namespace Zephlark::Game
