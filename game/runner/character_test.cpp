// The character's smaller parts: the visual's ground following, the transform on the interface
// bus, the running animation, the forward mover and the door positioner's ground probe.

#include <gtest/gtest.h>

#include "engine/standins/animator.h"
#include "framework/events/interface_bus.h"
#include "game/grid/player_positioner_on_doors.h"
#include "game/runner/character_animation_controller.h"
#include "game/runner/character_visual_position_controller.h"
#include "game/runner/move_forward.h"
#include "game/runner/player.h"
#include "game/runner/player_run_controller.h"
#include "game/runner/runner_test_support.h"

namespace Zephlark::Game {
namespace {

using RunnerTest::RunnerWorld;

// Frames of one physics step each, so every frame probes the ground once.
class CharacterTest : public ::testing::Test {
 protected:
  RunnerWorld rw;
  GridManager* grid = nullptr;
  CharacterObjects character;

  CharacterTest() {
    rw.world.SetManualFrameTime(0.02f);
    grid = &rw.BuildGrid();
    character = rw.MakeCharacter({0.1f, 0.0f, 1.0f});
    // The test places the character itself; started, it would run on.
    character.runController->SetMoveForwardSpeed(0.0f);
    character.runController->lerpSpeed = 0.0f;
    rw.world.Step();
  }
  float VisualY() const { return character.visual->transform().position().y; }
  void MoveCharacterTo(const glm::vec3& p) {
    character.root->transform().SetPosition(p);
    rw.world.StepFrames(2);
  }
};

TEST_F(CharacterTest, TheVisualStandsOnTheCellUnderItHalfACellAboveBeforeTheStartAndSinksAfter) {
  // Surface cubes are centred at y = -0.2: half a cell above before the start.
  EXPECT_NEAR(VisualY(), -0.2f + 0.1f, 1e-5f);
  rw.LevelStart();
  rw.world.Step();
  EXPECT_NEAR(VisualY(), -0.2f - 0.3f, 1e-5f);  // one and a half cells below from the start
  EXPECT_FLOAT_EQ(character.visualPosition->gridOffsetMultiplier, -1.5f);

  // Standing over a cell dug three layers down, it sinks with the blocks.
  GridNode& node = *grid->GetGridFromWorldPosition({2.1f, 0.0f, 3.0f});
  std::vector<int> broken(7, 0);
  node.ApplyPressure(3, broken);
  MoveCharacterTo({2.1f, 0.0f, 3.0f});
  EXPECT_NEAR(VisualY(), -0.8f - 0.3f, 1e-5f);
  EXPECT_NEAR(character.visual->transform().position().x, 2.1f, 1e-5f);
}

TEST_F(CharacterTest, OnUnbreakableGroundTheVisualStandsOnThatGroundWhateverTheGridBelow) {
  rw.LevelStart();
  rw.MakeGround(-1.0f, 1.0f, 4.0f, 6.0f, 0.3f);
  MoveCharacterTo({0.1f, 0.0f, 5.0f});
  EXPECT_TRUE(character.visualPosition->IsOnUnbreakableGround());
  EXPECT_NEAR(VisualY(), 0.3f, 1e-4f);
  rw.world.StepFrames(10);  // the probe from its new height still finds the ground
  EXPECT_NEAR(VisualY(), 0.3f, 1e-4f);
  EXPECT_TRUE(character.doorPositioner->IsOnUnbreakableGround());

  MoveCharacterTo({0.1f, 0.0f, 8.0f});
  EXPECT_FALSE(character.visualPosition->IsOnUnbreakableGround());
  EXPECT_NEAR(VisualY(), -0.5f, 1e-4f);
  EXPECT_FALSE(character.doorPositioner->IsOnUnbreakableGround());
}

TEST_F(CharacterTest, TheDoorPositionerTellsTheRollingBallAboutUnbreakableGround) {
  ThrowableBall* ball = RunnerWorld::ShooterOf(character).Fetch();
  ASSERT_NE(ball, nullptr);
  rw.MakeGround(-1.0f, 1.0f, 4.0f, 6.0f, 0.0f);
  rw.world.StepFrames(5);
  EXPECT_FALSE(ball->IsOnUnbreakableGround());
  const float size = ball->currentSize();
  EXPECT_GT(size, 1.0f);

  MoveCharacterTo({0.1f, 0.0f, 5.0f});
  EXPECT_TRUE(ball->IsOnUnbreakableGround());
  const float sizeOnGround = ball->currentSize();
  rw.world.StepFrames(10);
  EXPECT_FLOAT_EQ(ball->currentSize(), sizeOnGround);  // no growth on the platform
  // It rides on the surface (its own ray is cast only once thrown, so the ground is at y = 0).
  EXPECT_NEAR(ball->transform().position().y, ball->transform().localScale().y / 2.0f, 1e-4f);

  MoveCharacterTo({0.1f, 0.0f, 9.0f});
  EXPECT_FALSE(ball->IsOnUnbreakableGround());
  rw.world.StepFrames(5);
  EXPECT_GT(ball->currentSize(), sizeOnGround);
}

TEST_F(CharacterTest, AtTheFinishTheVisualIsHidden) {
  rw.LevelStart();
  rw.FinishPassed();
  EXPECT_FALSE(character.visual->activeSelf());
}

TEST_F(CharacterTest, TheCharactersTransformIsOnTheInterfaceBusWhileThePlayerIsEnabled) {
  EXPECT_EQ(Orlimo::InterfaceBus<Engine::Transform>::Get(), &character.root->transform());
  character.player->SetEnabled(false);
  EXPECT_EQ(Orlimo::InterfaceBus<Engine::Transform>::Get(), nullptr);
  character.player->SetEnabled(true);
  EXPECT_EQ(Orlimo::InterfaceBus<Engine::Transform>::Get(), &character.root->transform());
}

TEST_F(CharacterTest, TheLevelStartStartsTheRunningAnimation) {
  EXPECT_EQ(character.animator->currentStateName(), "Idle");
  rw.LevelStart();
  EXPECT_EQ(character.animator->currentStateName(), "Run");
  EXPECT_EQ(character.animator->CountRequests(Engine::AnimatorRequestKind::SetTrigger, CharacterAnimationController::Push), 1u);
}

TEST(MoveForwardTest, MovesAlongItsOwnForwardAxisOnceTheLevelHasStarted) {
  RunnerWorld rw;
  Engine::GameObject& go = rw.world.CreateGameObject("Conveyor");
  go.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +x
  auto& mover = go.AddComponent<MoveForward>();
  mover.moveSpeed = 3.0f;
  rw.world.StepFrames(60);
  EXPECT_EQ(go.transform().position(), glm::vec3(0.0f));
  rw.LevelStart();
  EXPECT_FLOAT_EQ(mover.currentSpeed(), 3.0f);
  rw.world.StepFrames(60);
  EXPECT_NEAR(go.transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(go.transform().position().z, 0.0f, 1e-4f);
  // Disabled, it no longer listens: a later start does not change its speed.
  mover.SetEnabled(false);
  mover.moveSpeed = 7.0f;
  rw.LevelStart();
  EXPECT_FLOAT_EQ(mover.currentSpeed(), 3.0f);
}

}  // namespace
}  // namespace Zephlark::Game
