/*
 * Checks the queue on a real character in a small runner world: its starting line, the rotation of
 * levels by Pop, relevelling, trailing and hiding at the finish. Each test starts from three balls
 * already placed by one frame, then changes the queue or the character and compares levels, labels
 * or positions.
 */
#include "game/runner/player_queue_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/standins/text_label_3d.h"
#include "game/runner/player_run_controller.h"
#include "game/runner/runner_test_support.h"

namespace Zephlark::Game {
namespace {

using RunnerTest::RunnerWorld;

class PlayerQueueControllerTest : public ::testing::Test {
 protected:
  RunnerWorld rw;
  CharacterObjects character;
  PlayerQueueController* queue = nullptr;

  PlayerQueueControllerTest() {
    rw.BuildGrid();
    character = rw.MakeCharacter({0.5f, 0.0f, 4.0f});
    queue = character.queue;
    // Balls get their places only in a frame, so without this step the position checks would see
    // them where their template put them.
    rw.world.Step();
  }
  std::vector<int> Levels() const {
    std::vector<int> levels;
    // Handles are dereferenced unchecked, so these helpers need every queued ball to be alive.
    for (const auto& ball : queue->ballQueue()) levels.push_back(ball->level);
    return levels;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto& ball : queue->ballQueue()) labels.push_back(ball->powerText->text);
    return labels;
  }
};

TEST_F(PlayerQueueControllerTest, StartsWithThreeLevelZeroBallsInALineBehindTheCharacter) {
  ASSERT_EQ(queue->ballQueue().size(), 3u);
  EXPECT_EQ(Levels(), (std::vector<int>{0, 0, 0}));
  // The first ball is 0.8 behind the character and each further one another 0.5, so with the
  // character at z = 4 they stand at 3.2, 2.7 and 2.2.
  const float offsets[] = {-0.8f, -1.3f, -1.8f};
  for (size_t i = 0; i < 3; ++i) {
    ThrowableBall& ball = *queue->ballQueue()[i];
    EXPECT_EQ(ball.ballState(), BallState::InQueue);
    EXPECT_NEAR(ball.transform().position().z, 4.0f + offsets[i], 1e-5f) << i;
    EXPECT_NEAR(ball.transform().position().x, 0.5f, 1e-5f) << i;
    EXPECT_FLOAT_EQ(ball.transform().localScale().x, 0.3f);  // half the start scale
    // The character has no parent here, so its balls belong to the scene root.
    EXPECT_EQ(ball.transform().parent(), nullptr);
  }
}

TEST_F(PlayerQueueControllerTest, APopTakesTheFrontBallAndRotatesItsLevelToTheBack) {
  queue->ballQueue()[0]->SetLevel(2);
  queue->ballQueue()[1]->SetLevel(5);
  queue->ballQueue()[2]->SetLevel(7);
  ThrowableBall* taken = queue->Pop();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->level, 2);
  EXPECT_EQ(Levels(), (std::vector<int>{5, 7, 2}));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"5", "7", "2"}));
  // Five more pops make six in all, two full turns of three balls, which brings the levels back to
  // 2, 5, 7.
  for (int i = 0; i < 5; ++i) queue->Pop();
  EXPECT_EQ(Levels(), (std::vector<int>{2, 5, 7}));
  EXPECT_EQ(queue->ballQueue().size(), 3u);
}

TEST_F(PlayerQueueControllerTest, SetPowerOfListRelevelsEveryQueuedBallAndPopsKeepTheirLevel) {
  queue->SetPowerOfList(4);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"4", "4", "4"}));
  ThrowableBall* taken = queue->Pop();
  // The pop has already put a replacement of level 4 at the back, so the 9 lands behind it as a
  // fourth ball.
  queue->AddNewBall(9);
  EXPECT_EQ(taken->level, 4);
  EXPECT_EQ(Levels(), (std::vector<int>{4, 4, 4, 9}));
}

TEST_F(PlayerQueueControllerTest, FollowingBallsTrailWithALerpBelowOne) {
  queue->lerpSpeed = 0.5f;
  character.root->transform().SetPosition({1.5f, 0.0f, 6.0f});
  rw.world.Step();
  // The front ball snaps; the second goes half way towards its place behind the first, the third
  // half way towards its place behind the second as placed this frame.
  const glm::vec3 front(1.5f, 0.0f, 5.2f);
  // The second ball starts at (0.5, 2.7) in x and z, aims for (1.5, 4.7) and ends half way at
  // (1.0, 3.7).
  const glm::vec3 second = glm::vec3(0.5f, 0.0f, 2.7f) + (front - glm::vec3(0, 0, 0.5f) - glm::vec3(0.5f, 0.0f, 2.7f)) * 0.5f;
  // Aiming from the second ball's new position gives a target of (1.0, 3.2), so the third moves
  // from (0.5, 2.2) to (0.75, 2.7). Using the old position would give a different result.
  const glm::vec3 third = glm::vec3(0.5f, 0.0f, 2.2f) + (second - glm::vec3(0, 0, 0.5f) - glm::vec3(0.5f, 0.0f, 2.2f)) * 0.5f;
  const glm::vec3 expected[] = {front, second, third};
  for (size_t i = 0; i < 3; ++i) {
    const glm::vec3 p = queue->ballQueue()[i]->transform().position();
    EXPECT_NEAR(p.x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(p.z, expected[i].z, 1e-5f) << i;
  }
}

TEST_F(PlayerQueueControllerTest, AtTheFinishEveryQueuedBallIsHidden) {
  // A ball added later must be hidden along with the starting three.
  queue->AddNewBall(3);
  rw.FinishPassed();
  // Checking the size first keeps the loop from passing on an empty queue and shows that hiding
  // removes nothing.
  ASSERT_EQ(queue->ballQueue().size(), 4u);
  for (const auto& ball : queue->ballQueue()) EXPECT_FALSE(ball->gameObject().activeSelf());
}

}  // namespace
}  // namespace Zephlark::Game
