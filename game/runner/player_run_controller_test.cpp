#include "game/runner/player_run_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/runner/runner_test_support.h"

namespace Zephlark::Game {
namespace {

using RunnerTest::RunnerWorld;

// A character at x = 0 on a small grid; frames of 0.1 s, so it lands on its target every frame
// (12 per second × 0.1 s reaches 1).
class PlayerRunControllerTest : public ::testing::Test {
 protected:
  RunnerWorld rw;
  CharacterObjects character;
  PlayerRunController* run = nullptr;

  PlayerRunControllerTest() {
    rw.world.SetManualFrameTime(0.1f);
    rw.BuildGrid();
    character = rw.MakeCharacter({0.0f, 0.0f, 1.0f});
    run = character.runController;
    rw.world.Step();
  }
  float X() const { return character.root->transform().position().x; }
  float Z() const { return character.root->transform().position().z; }
  void LimitPlatform(float left, float right) {
    Orlimo::EventBus<Orlimo::LimitPlatformEvent>::Emit(this, Orlimo::LimitPlatformEvent({left, right}));
  }
  void UnLimitPlatform() { Orlimo::EventBus<Orlimo::UnLimitPlatformEvent>::Emit(this, Orlimo::UnLimitPlatformEvent{}); }
};

TEST_F(PlayerRunControllerTest, SteersByTheDragInInchesAndRepivotsAtTheLimits) {
  rw.LevelStart();
  struct Step {
    float pointerX;  // pixels; 320 of them are an inch
    float target;
    float pivotX, pivotDrag;
  };
  // Press at 100 px; 0.5 inch to the right is 2.75 units; past the right limit the pivot moves
  // onto it, so 0.1 inch back is 0.55 units off the limit at once.
  const Step steps[] = {{260.0f, 2.75f, 0.0f, 0.0f}, {420.0f, 4.5f, 4.5f, 1.0f}, {388.0f, 3.95f, 4.5f, 1.0f},
                        {-1340.0f, -4.5f, -4.5f, -4.5f}, {-1308.0f, -3.95f, -4.5f, -4.5f}};
  rw.Down(100.0f);
  for (const Step& s : steps) {
    rw.Move(s.pointerX);
    EXPECT_NEAR(run->targetPosX(), s.target, 1e-4f) << "pointer at " << s.pointerX;
    EXPECT_NEAR(run->pivotPosX(), s.pivotX, 1e-4f) << "pointer at " << s.pointerX;
    EXPECT_NEAR(run->pivotDragX(), s.pivotDrag, 1e-4f) << "pointer at " << s.pointerX;
    EXPECT_NEAR(X(), s.target, 1e-4f) << "pointer at " << s.pointerX;
  }
  rw.Up(-1308.0f);
  rw.world.StepFrames(3);
  EXPECT_NEAR(X(), -3.95f, 1e-4f);  // the release keeps the last target
}

TEST_F(PlayerRunControllerTest, ADragBeforeTheLevelStartMovesNothingAndSetsWhereTheCharacterHeads) {
  rw.Down(100.0f);
  rw.Move(260.0f);
  rw.Up(260.0f);
  rw.world.StepFrames(10);
  EXPECT_FALSE(run->enabled());
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_FLOAT_EQ(Z(), 1.0f);

  rw.LevelStart();
  rw.world.Step();
  EXPECT_NEAR(X(), 2.75f, 1e-4f);
  EXPECT_NEAR(Z(), 1.5f, 1e-4f);  // 5 units a second for 0.1 s
}

TEST_F(PlayerRunControllerTest, RunsForwardAtItsSpeedTimesTheMultiplierOnlyBetweenStartAndFinish) {
  rw.world.SetManualFrameTime(1.0f / 60.0f);
  rw.world.StepFrames(30);
  EXPECT_FLOAT_EQ(Z(), 1.0f);
  rw.LevelStart();
  rw.world.StepFrames(60);
  EXPECT_NEAR(Z(), 6.0f, 1e-3f);
  run->MultiplyForwardSpeed(2.0f);
  rw.world.StepFrames(60);
  EXPECT_NEAR(Z(), 16.0f, 1e-3f);
  run->ReturnToBaseSpeed();
  rw.world.StepFrames(60);
  EXPECT_NEAR(Z(), 21.0f, 1e-3f);

  rw.FinishPassed();
  const float stoppedAt = Z();
  rw.Down(100.0f);
  rw.Move(260.0f);
  rw.world.StepFrames(30);
  EXPECT_FALSE(run->enabled());
  EXPECT_FLOAT_EQ(Z(), stoppedAt);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(PlayerRunControllerTest, DoorLimitsApplyFromTheNextDragAndAnExitRestoresTheLimitsOfCreation) {
  rw.LevelStart();
  rw.Down(100.0f);
  rw.Move((3.0f / 5.5f) * 320.0f + 100.0f);  // to x = 3
  rw.Up((3.0f / 5.5f) * 320.0f + 100.0f);
  ASSERT_NEAR(X(), 3.0f, 1e-4f);

  LimitPlatform(-1.0f, 1.0f);
  rw.world.StepFrames(5);
  EXPECT_NEAR(X(), 3.0f, 1e-4f);  // no drag yet: the target stands
  rw.Down(500.0f);
  rw.Move(520.0f);  // any drag clamps the candidate into the lane
  EXPECT_NEAR(X(), 1.0f, 1e-4f);
  rw.Move(520.0f - 0.1f * 320.0f);  // and steers off the limit at once
  EXPECT_NEAR(X(), 1.0f - 0.55f, 1e-4f);
  rw.Up(520.0f - 0.1f * 320.0f);

  LimitPlatform(-2.0f, 2.0f);  // a second entrance overwrites the first
  EXPECT_EQ(run->platformLimits, glm::vec2(-2.0f, 2.0f));
  UnLimitPlatform();
  EXPECT_EQ(run->platformLimits, glm::vec2(-4.5f, 4.5f));
  EXPECT_EQ(run->basePlatformLimits(), glm::vec2(-4.5f, 4.5f));
}

TEST_F(PlayerRunControllerTest, APushBackSlidesFourUnitsBackThenRunsOnAndCallsBack) {
  rw.world.SetManualFrameTime(1.0f / 60.0f);
  rw.LevelStart();
  rw.world.StepFrames(60);
  int calls = 0;
  const float z0 = Z();
  run->PushBack([&calls] { ++calls; }, false);
  EXPECT_FLOAT_EQ(run->moveForwardSpeedMultiplier(), 0.0f);
  rw.world.StepFrames(29);
  EXPECT_EQ(calls, 0);
  EXPECT_LT(Z(), z0 - 3.5f);
  rw.world.StepFrames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(Z(), z0 - 4.0f, 1e-4f);
  EXPECT_FLOAT_EQ(run->moveForwardSpeedMultiplier(), 1.0f);
  rw.world.StepFrames(60);
  EXPECT_NEAR(Z(), z0 - 4.0f + 5.0f, 1e-2f);
}

TEST_F(PlayerRunControllerTest, ALimitForATimeIgnoresTheFingerThenTakesANewPivot) {
  rw.LevelStart();
  rw.Down(100.0f);
  rw.Move(260.0f);
  ASSERT_NEAR(X(), 2.75f, 1e-4f);
  run->StartRoutine(run->LimitPlayerForATime(0.5f));
  rw.Move(100.0f);
  rw.Move(0.0f);
  EXPECT_NEAR(X(), 2.75f, 1e-4f);
  rw.world.StepFrames(4);
  // Subscribed again with the finger still down: the pivot is where the character is now.
  EXPECT_NEAR(run->pivotPosX(), 2.75f, 1e-4f);
  rw.Move(64.0f);  // 0.2 inch from the press, measured from the new pivot at drag 0
  EXPECT_NEAR(X(), 2.75f + (64.0f - 100.0f) / 320.0f * 5.5f, 1e-4f);
}

TEST(PlayerRunControllerWithoutInputTest, AControllerWithoutAHandlerSaysSoAndNeverRuns) {
  RunnerWorld rw;
  Engine::GameObject& go = rw.world.CreateGameObject("Runner");
  PlayerRunController& run = go.AddComponent<PlayerRunController>();
  EXPECT_FALSE(run.enabled());
  EXPECT_EQ(rw.world.log().Count(Engine::LogSeverity::Error, "singlePointerRunnerInputHandler is not set"), 1u);
  rw.LevelStart();
  rw.world.StepFrames(10);
  EXPECT_EQ(go.transform().position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Zephlark::Game
