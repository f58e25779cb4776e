#include "game/runner/collectible_ball.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/standins/text_label_3d.h"
#include "game/runner/player_run_controller.h"
#include "game/runner/runner_test_support.h"
#include "game/runner/tween_animation.h"

namespace Zephlark::Game {
namespace {

using RunnerTest::RunnerWorld;

// A pickup on the track ahead of a character at z = 1; frames of one physics step.
class CollectibleBallTest : public ::testing::Test {
 protected:
  RunnerWorld rw;
  CharacterObjects character;

  CollectibleBallTest() {
    rw.world.SetManualFrameTime(0.02f);
    rw.BuildGrid();
    character = rw.MakeCharacter({0.1f, 0.0f, 1.0f});
    rw.world.Step();
  }
  CollectıbleBall& MakePickup(float level, float z) {
    Engine::World::BuildScope scope(rw.world);
    rw.tunings.pickup.level = level;
    CollectıbleBall& pickup = BuildCollectibleBall(rw.world, nullptr, rw.tunings.pickup);
    pickup.transform().SetPosition({0.1f, 0.3f, z});
    return pickup;
  }
  // Throws a ball of that level from just in front of the character.
  ThrowableBall& Throw(int level) {
    ThrowableBall& ball = rw.MakeBall(level, {0.1f, 0.0f, 2.0f});
    rw.world.Step();
    ball.InitializeOnMove(100.0f, 0);
    ball.Throw();
    return ball;
  }
  static std::string Shown(const CollectıbleBall& pickup) { return pickup.powerText->text; }
  int LastQueuedLevel() const { return character.queue->ballQueue().back()->level; }
};

TEST_F(CollectibleBallTest, TheCharacterRunningIntoAPickupQueuesABallOfItsRoundedUpLevelOnce) {
  CollectıbleBall& pickup = MakePickup(1.2f, 4.0f);
  EXPECT_EQ(Shown(pickup), "2");
  rw.LevelStart();
  rw.world.StepFrames(60);  // 6 units: through the pickup
  ASSERT_EQ(character.queue->ballQueue().size(), 4u);
  EXPECT_EQ(LastQueuedLevel(), 2);
  EXPECT_FALSE(pickup.GetComponent<Engine::Collider>()->enabled());

  // Pushed back through it and running on: it counts once.
  character.runController->PushBack({}, false);
  rw.world.StepFrames(100);
  EXPECT_EQ(character.queue->ballQueue().size(), 4u);
  // It punched and shrank to nothing, and stays in the scene.
  EXPECT_EQ(pickup.transform().localScale(), glm::vec3(0.0f));
  EXPECT_TRUE(Engine::Handle<CollectıbleBall>(pickup).IsAlive());
}

TEST_F(CollectibleBallTest, AThrownBallIsAbsorbedAndRaisesThePickupsLevel) {
  CollectıbleBall& pickup = MakePickup(1.2f, 5.0f);
  Engine::Handle<ThrowableBall> ball(Throw(3));
  // 10 units a second: it reaches the pickup within half a second.
  for (int step = 0; step < 25 && pickup.level < 2.0f; ++step) rw.world.Step();
  EXPECT_FLOAT_EQ(pickup.level, 4.2f);
  EXPECT_EQ(Shown(pickup), "5");
  ASSERT_TRUE(ball.IsAlive());
  EXPECT_EQ(ball->ballState(), BallState::OnDestroyWait);
  rw.world.Step();
  EXPECT_TRUE(pickup.tweenAnim->IsPlaying());  // the hit animation replays
  EXPECT_EQ(pickup.tweenAnim->nextStep(), 1);
  rw.world.StepFrames(10);
  EXPECT_FALSE(ball.IsAlive());  // shrunk away and removed
  EXPECT_FLOAT_EQ(pickup.level, 4.2f);

  rw.LevelStart();
  rw.world.StepFrames(60);
  ASSERT_EQ(character.queue->ballQueue().size(), 4u);
  EXPECT_EQ(LastQueuedLevel(), 5);
}

TEST_F(CollectibleBallTest, BallsThatAreNotThrownPassThroughWithoutEffect) {
  CollectıbleBall& pickup = MakePickup(2.0f, 3.0f);
  // A ball rolling in front of the character, then the queued balls behind it, all pass through.
  RunnerWorld::ShooterOf(character).Fetch();
  rw.LevelStart();
  rw.world.StepFrames(15);
  EXPECT_FLOAT_EQ(pickup.level, 2.0f);
  rw.world.StepFrames(60);
  EXPECT_FLOAT_EQ(pickup.level, 2.0f);
  EXPECT_EQ(LastQueuedLevel(), 2);  // the character itself picked it up
}

}  // namespace
}  // namespace Zephlark::Game
