#include "game/runner/player_queue_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/standins/particle_system.h"
#include "engine/standins/text_label_3d.h"
#include "engine/tween/tween_manager.h"
#include "game/grid/ball_fraction_manager.h"
#include "game/grid/grid_modifier.h"
#include "game/plinko/plinko_ball_pool.h"
#include "game/plinko/plinko_templates.h"
#include "game/runner/ball_warm_up.h"
#include "game/runner/player_run_controller.h"
#include "game/runner/runner_test_support.h"
#include "game/runner/throwable_ball_pool.h"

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

// A ball that has finished its trip goes back to the session's pool and is the next one queued:
// nothing of its trip (where it went, how big it grew, what it dug, the plinko balls the grinder
// took from it) may show in the next one, and it digs into its fractions again on its next trip.
TEST_F(PlayerQueueControllerTest, ABallBackFromThePoolStartsItsNextTripAsANewOne) {
  ThrowableBall* ball = queue->Pop();
  ASSERT_NE(ball, nullptr);
  BallFractionManager& fractions = *ball->fractionManager;
  ball->SetLevel(17);
  ball->InitializeOnMove(2.0f, 0);
  std::vector<glm::vec3> shellScales;
  for (const auto& shell : fractions.fractionsList()) shellScales.push_back(shell->transform().localScale());
  const auto shells = fractions.fractionsList();
  ball->transform().SetPosition({0.5f, 0.0f, 9.0f});
  rw.world.StepFrames(90);  // rolls in place, grows and digs
  ASSERT_GT(ball->currentSize(), ThrowableBall::StartSize);
  ASSERT_GT(fractions.TotalFraction(), 0);
  // The grinder takes some of its plinko balls.
  ASSERT_EQ(ball->TakePlinkoBalls(3), 3);
  ball->transform().SetParent(nullptr, true);
  ball->Throw();
  rw.world.StepSeconds(1.5f);  // rolls its 2 units, shrinks and is parked
  ASSERT_TRUE(ball->IsParked());

  queue->Pop();  // the replacement at the back
  ASSERT_EQ(queue->ballQueue().back().Get(), ball) << "the parked ball is queued again, not a new one";
  EXPECT_EQ(rw.world.Service<ThrowableBallPool>().CountAll(), 4u) << "three queued, one taken: nothing built";
  EXPECT_TRUE(ball->gameObject().activeSelf());
  EXPECT_EQ(ball->ballState(), BallState::InQueue);
  EXPECT_EQ(ball->level, 0) << "the level of the ball it replaces";
  EXPECT_FLOAT_EQ(ball->currentSize(), ThrowableBall::StartSize);
  EXPECT_FLOAT_EQ(ball->distanceTravelled(), 0.0f);
  EXPECT_FLOAT_EQ(ball->maxDistance(), 100.0f);
  EXPECT_FALSE(ball->IsOnUnbreakableGround());
  EXPECT_FALSE(ball->IsParked());
  EXPECT_EQ(ball->gridModifier(), nullptr) << "not digging until it is taken";
  const GridModifier& modifier = *ball->GetComponent<GridModifier>();
  EXPECT_FALSE(modifier.canModify);
  EXPECT_EQ(modifier.size, 1);
  const auto& body = *ball->GetComponent<Engine::Rigidbody>();
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(body.isKinematic);
  EXPECT_TRUE(ball->GetComponent<Engine::SphereCollider>()->enabled());
  EXPECT_TRUE(ball->powerText->enabled()) << "a thrown ball hid its label";
  EXPECT_EQ(ball->powerText->text, "0");
  EXPECT_FALSE(ball->cubeParticle->gameObject().activeSelf());
  EXPECT_FALSE(ball->smokeParticle->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(ball->transform().localScale().x, ball->GetStartScale() / 2.0f);
  EXPECT_EQ(fractions.TotalFraction(), 0);
  EXPECT_EQ(fractions.filledAmount, 0);
  EXPECT_EQ(ball->PlinkoBallsLeft(), rw.tunings.ball.plinkoBallCount) << "it carries them all again";
  ASSERT_EQ(fractions.fractionsList(), shells) << "the shells in their first order";
  for (size_t i = 0; i < shells.size(); ++i) {
    const BallFractions& shell = *shells[i];
    EXPECT_EQ(shell.transform().localScale(), shellScales[i]) << i;
    EXPECT_EQ(shell.partRenderers().size(), static_cast<size_t>(shell.totalAmount)) << "every part waits again";
    EXPECT_TRUE(shell.enabledRenderers().empty());
    for (const auto& part : shell.partRenderers()) EXPECT_FALSE(part->gameObject().activeSelf());
  }
  rw.world.Step();
  EXPECT_NEAR(ball->transform().position().z, 4.0f - 0.8f - 2 * 0.5f, 1e-4f) << "last in the line behind the character";

  // Out of the queue again, it digs and its fractions count again.
  queue->ForgetBall(*ball);
  ball->SetLevel(17);
  const size_t objects = rw.world.ObjectCount();
  ball->InitializeOnMove(5.0f, 0);
  EXPECT_EQ(rw.world.ObjectCount(), objects) << "nothing built for the new trip";
  ball->transform().SetPosition({0.5f, 0.0f, 20.0f});  // on ground the first trip left whole
  rw.world.StepFrames(30);
  EXPECT_GT(fractions.TotalFraction(), 0);
}

// A ball a hole took lies out of sight once it has sunk; the queue uses it again from then on,
// not while it is still sinking.
TEST_F(PlayerQueueControllerTest, ABallSunkInAHoleIsUsedAgainOnceItHasSunk) {
  auto& pool = rw.world.Service<ThrowableBallPool>();
  ThrowableBall* ball = queue->Pop();
  ASSERT_NE(ball, nullptr);
  ball->InitializeOnMove(20.0f, 0);
  ball->transform().SetParent(nullptr, true);
  ball->Throw();
  rw.world.Step();
  // As a hole takes it: it stops, and its sink is a tween of its transform.
  ball->OnMovedToHole();
  ball->SetEnabled(false);
  rw.world.Service<Engine::TweenManager>().MoveY(ball->transform(), -5.0f, 1.0f);
  rw.world.Step();
  EXPECT_FALSE(ball->HasSunk()) << "still sinking";
  const size_t before = pool.CountAll();
  queue->Pop();
  EXPECT_EQ(pool.CountAll(), before + 1) << "a new ball, the sinking one is not free";
  rw.world.StepSeconds(1.1f);
  ASSERT_TRUE(ball->HasSunk());
  queue->Pop();
  EXPECT_EQ(pool.CountAll(), before + 1) << "the sunk ball is queued again, none built";
  EXPECT_EQ(queue->ballQueue().back().Get(), ball);
  EXPECT_TRUE(ball->enabled());
  EXPECT_FALSE(ball->isMovingToHole());
  EXPECT_EQ(ball->ballState(), BallState::InQueue);
  EXPECT_TRUE(ball->GetComponent<Engine::SphereCollider>()->enabled());
  EXPECT_FALSE(ball->GetComponent<Engine::Rigidbody>()->isKinematic);
}

// A level change: the next level's queue is built while the old level still stands (it goes at
// the end of that frame) and takes over the balls the old one leaves hidden.
TEST_F(PlayerQueueControllerTest, TheNextLevelsQueueTakesOverTheBallsTheOldLevelLeaves) {
  Engine::GameObject& oldLevel = rw.world.CreateGameObject("Level 1");
  character.root->transform().SetParent(&oldLevel.transform(), true);
  // One thrown ball still sinking into a hole of the old level when it goes.
  ThrowableBall* sinking = queue->Pop();
  sinking->InitializeOnMove(20.0f, 0);
  sinking->transform().SetParent(&oldLevel.transform(), true);
  sinking->Throw();
  sinking->OnMovedToHole();
  sinking->SetEnabled(false);
  rw.world.Service<Engine::TweenManager>().MoveY(sinking->transform(), -5.0f, 10.0f);
  // And one still rolling away: it is in the old level's play, and goes with it.
  ThrowableBall* rolling = queue->Pop();
  rolling->InitializeOnMove(20.0f, 0);
  rolling->transform().SetParent(&oldLevel.transform(), true);
  rolling->Throw();
  const Engine::Handle<ThrowableBall> rollingHandle(rolling);
  for (const auto& ball : queue->ballQueue()) ball->transform().SetParent(&oldLevel.transform(), true);
  std::vector<ThrowableBall*> oldBalls{sinking};
  for (const auto& ball : queue->ballQueue()) oldBalls.push_back(ball.Get());
  rw.FinishPassed();  // the old queue hides its balls
  rw.world.Step();

  rw.world.Destroy(&oldLevel);
  Engine::GameObject& newLevel = rw.world.CreateGameObject("Level 2");
  CharacterObjects next;
  {
    Engine::World::BuildScope scope(rw.world);
    next = BuildCharacter(rw.world, &newLevel.transform(), rw.tunings.character);
  }
  ASSERT_EQ(next.queue->ballQueue().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    ThrowableBall* ball = next.queue->ballQueue()[i].Get();
    EXPECT_NE(std::find(oldBalls.begin(), oldBalls.end(), ball), oldBalls.end()) << i;
    EXPECT_EQ(ball->transform().parent(), &newLevel.transform()) << "moved into the new level";
    EXPECT_TRUE(ball->gameObject().activeSelf());
  }
  EXPECT_TRUE(queue->ballQueue().empty()) << "the old queue, still running this frame, lets them go";
  rw.world.Step();  // the old level goes
  for (const auto& ball : next.queue->ballQueue()) {
    ASSERT_TRUE(ball.IsAlive());
    EXPECT_NEAR(ball->transform().position().z, next.root->transform().position().z - 0.8f, 1.1f);
  }
  for (ThrowableBall* ball : oldBalls) {
    ASSERT_TRUE(Engine::Handle<ThrowableBall>(ball).IsAlive()) << "every ball out of play is kept";
  }
  EXPECT_FALSE(rollingHandle.IsAlive());
  auto& pool = rw.world.Service<ThrowableBallPool>();
  EXPECT_EQ(pool.CountAll(), 4u);
  EXPECT_EQ(pool.CountWaiting(), 1u) << "three queued again, the fourth out of play and free";
  const size_t queued = static_cast<size_t>(std::count_if(next.queue->ballQueue().begin(), next.queue->ballQueue().end(),
                                                          [&](const auto& b) { return b.Get() == sinking; }));
  if (queued == 0) {
    EXPECT_FALSE(sinking->gameObject().activeSelf()) << "its sink called off, out of sight";
    EXPECT_FALSE(rw.world.Service<Engine::TweenManager>().IsTweening(sinking->transform()));
  }
}

// Balls built ahead of the first level (while the splash screen shows) are whole (their shells
// built and gathered) and asleep: woken once as they are built, so that a queue taking one runs
// nothing for the first time, then put away out of the physics world. Then the plinko balls the
// grinders will let loose wait in their pool, a few built a frame.
TEST(BallWarmUpTest, BuildsWholeBallsAsleepThatTheFirstQueueTakes) {
  RunnerWorld rw;
  RegisterPlinkoTemplates(rw.templates);  // the bonus's track balls
  rw.BuildGrid();
  auto& warmUp = rw.world.CreateGameObject("BallWarmUp").AddComponent<BallWarmUp>();
  warmUp.ballTemplate = RunnerTemplateNames::ThrowableBall;
  warmUp.balls = 4;
  warmUp.plinkoBalls = BallWarmUp::PlinkoBallsPerFrame * 2 + 3;
  const size_t bodies = rw.world.Service<Engine::PhysicsWorld>().BodyCount();
  rw.world.StepFrames(4 + 3 + 2);  // one ball a frame, then the plinko balls, then no more
  auto& pool = rw.world.Service<ThrowableBallPool>();
  EXPECT_EQ(warmUp.built(), 4);
  EXPECT_EQ(pool.CountWaiting(), 4u);
  EXPECT_FALSE(warmUp.enabled()) << "done";
  EXPECT_EQ(rw.world.Service<Engine::PhysicsWorld>().BodyCount(), bodies) << "nothing left in the physics world";
  for (const ThrowableBall* ball : rw.world.FindObjectsOfType<ThrowableBall>(true)) {
    EXPECT_FALSE(ball->gameObject().activeInHierarchy());
    EXPECT_TRUE(ball->ballParent->children().empty()) << "no plinko ball objects of its own";
    EXPECT_EQ(ball->fractionManager->fractionsList().size(), static_cast<size_t>(rw.tunings.ball.fractionShells));
  }
  auto& plinkoPool = rw.world.Service<PlinkoBallPool>();
  EXPECT_EQ(plinkoPool.CountWaiting(rw.tunings.ball.plinkoBallTemplate), static_cast<size_t>(warmUp.plinkoBalls));
  EXPECT_EQ(plinkoPool.CountAll(rw.tunings.ball.plinkoBallTemplate), static_cast<size_t>(warmUp.plinkoBalls));

  CharacterObjects character = rw.MakeCharacter({0.5f, 0.0f, 4.0f});
  rw.world.Step();
  ASSERT_EQ(character.queue->ballQueue().size(), 3u);
  EXPECT_EQ(pool.CountAll(), 4u) << "three taken from the warm-up, none built";
  EXPECT_EQ(pool.CountWaiting(), 1u);
  ThrowableBall& ball = *character.queue->ballQueue().front();
  EXPECT_EQ(ball.ballState(), BallState::InQueue);
  EXPECT_TRUE(ball.gameObject().activeInHierarchy());
  EXPECT_EQ(ball.transform().parent(), nullptr) << "in the character's level, the scene root here";
  EXPECT_NEAR(ball.transform().position().z, 4.0f - 0.8f, 1e-4f);
  // Its shells were built ahead: taking it out of the queue builds nothing more.
  const size_t objects = rw.world.ObjectCount();
  ball.InitializeOnMove(5.0f, 0);
  EXPECT_EQ(rw.world.ObjectCount(), objects);
  EXPECT_EQ(ball.PlinkoBallsLeft(), rw.tunings.ball.plinkoBallCount);
  ASSERT_EQ(ball.fractionManager->fractionsList().size(), static_cast<size_t>(rw.tunings.ball.fractionShells));
  for (const auto& shell : ball.fractionManager->fractionsList()) {
    EXPECT_EQ(shell->partRenderers().size(), static_cast<size_t>(rw.tunings.ball.partsPerShell));
    for (const auto& part : shell->partRenderers()) EXPECT_FALSE(part->gameObject().activeSelf());
  }
}

}  // namespace
}  // namespace Zephlark::Game
