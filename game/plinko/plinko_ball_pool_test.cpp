// The session's pool of plinko balls: a ball given back is handed out again only once it is out of
// play, as built (whatever its last life left on it), only as the template and variant it was
// built from; and the board's balls come from it and go back to it when caught.

#include "game/plinko/plinko_ball_pool.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/standins/material.h"
#include "engine/standins/renderer.h"
#include "engine/tween/tween_manager.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_test_support.h"

namespace Zephlark::Game::PlinkoTests {
namespace {

TEST(PlinkoBallPoolTest, AGivenBackBallIsHandedOutAgainOnceOutOfPlayAsBuilt) {
  PlinkoModules modules;
  PlinkoLevel level;
  level.StepSeconds(1.2f);  // the ten start balls are in the glass
  auto& pool = level.world.Service<PlinkoBallPool>();
  const char* name = PlinkoTemplateNames::TrackBall;
  Engine::GameObject& parent = level.world.CreateGameObject("Carrier");
  parent.transform().SetPosition({1.0f, 2.0f, 3.0f});

  PlinkoBall* first = pool.Take(name, nullptr, 0, &parent.transform());
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->gameObject().activeSelf()) << "the taker activates it";
  EXPECT_EQ(first->transform().parent(), &parent.transform());
  const glm::vec3 builtScale = first->transform().localScale();
  const auto builtMaterial = first->GetComponent<Engine::Renderer>()->sharedMaterial();

  // A life on the track: released, valued, recoloured, flying to the board, caught.
  first->gameObject().SetActive(true);
  first->val = 4;
  first->MarkCaught();
  first->GetComponent<Engine::Renderer>()->SetSharedMaterial(
      std::make_shared<Engine::Material>("Other", Engine::Color(0.1f, 0.2f, 0.3f, 1.0f)));
  first->transform().SetParent(nullptr, true);
  first->transform().SetLocalScale(glm::vec3(3.0f));
  first->OnCollect();
  pool.Give(*first);
  pool.Give(*first);  // given twice: still one ball waiting
  EXPECT_TRUE(first->gameObject().activeSelf()) << "it leaves play at the end of the frame, where a destroy would";
  PlinkoBall* sameFrame = pool.Take(name, nullptr, 0, nullptr);
  EXPECT_NE(sameFrame, first) << "not handed out while it is still in play";
  level.Step();
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(pool.CountWaiting(name), 1u);

  PlinkoBall* again = pool.Take(name, nullptr, 0, &parent.transform());
  ASSERT_EQ(again, first);
  EXPECT_EQ(again->val, 0);
  EXPECT_FALSE(again->IsCaught());
  EXPECT_FALSE(again->IsFlyingToBoard());
  EXPECT_EQ(again->transform().parent(), &parent.transform());
  EXPECT_EQ(again->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(again->transform().localScale(), builtScale);
  EXPECT_EQ(again->GetComponent<Engine::Renderer>()->sharedMaterial(), builtMaterial);
  EXPECT_TRUE(again->GetComponent<Engine::Rigidbody>()->isKinematic);
  EXPECT_EQ(pool.CountAll(name), 2u);

  EXPECT_FALSE(level.world.Service<Engine::TweenManager>().IsTweening(again->transform()))
      << "the flight it was on when it was given back is called off";
}

TEST(PlinkoBallPoolTest, BallsOfAnotherVariantOrTemplateAreNotHandedOut) {
  PlinkoModules modules;
  PlinkoLevel level;
  level.Step();
  auto& pool = level.world.Service<PlinkoBallPool>();
  const char* track = PlinkoTemplateNames::TrackBall;
  EXPECT_EQ(pool.Reserve(track, nullptr, 7, 3), 3);
  EXPECT_EQ(pool.Reserve(track, nullptr, 7, 3), 0) << "three are there already";
  const size_t boardBalls = pool.CountAll(PlinkoTemplateNames::BoardBall);
  PlinkoBall* otherVariant = pool.Take(track, nullptr, 8, nullptr);
  PlinkoBall* otherTemplate = pool.Take(PlinkoTemplateNames::BoardBall, nullptr, 7, nullptr);
  ASSERT_NE(otherVariant, nullptr);
  ASSERT_NE(otherTemplate, nullptr);
  EXPECT_EQ(pool.CountWaiting(track), 3u) << "both were built, none of the three taken";
  EXPECT_EQ(pool.CountAll(track), 4u);
  EXPECT_EQ(pool.CountAll(PlinkoTemplateNames::BoardBall), boardBalls + 1) << "the board's own are of another variant";

  // One that is none of the pool's is destroyed where it would have gone back.
  Engine::Handle<PlinkoBall> stray(level.DropBallAt({0.0f, 5.0f, 0.0f}, 1));
  pool.Give(*stray);
  level.Step();
  EXPECT_FALSE(stray.IsAlive());
}

// The board's balls come from the pool and a caught one goes back: the board builds nothing
// once the first board's balls are there.
TEST(PlinkoBallPoolTest, TheBoardsBallsComeFromThePoolAndGoBackWhenCaught) {
  PlinkoModules modules;
  PlinkoLevel level;
  level.Step(2);  // the board's first frame fills the pool
  auto& pool = level.world.Service<PlinkoBallPool>();
  const std::string& name = level.manager->ball;
  ASSERT_EQ(pool.CountAll(name), static_cast<size_t>(PlinkoManager::BoardBallsReserved));
  level.StepSeconds(1.2f);  // the ten start balls are out
  PlinkoBall* ball = level.manager->AddNewBall(10);
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(pool.Owns(*ball));
  EXPECT_EQ(ball->val, 10);
  EXPECT_TRUE(ball->gameObject().activeInHierarchy());
  // Let fall into the catcher below slot 0.
  ball->transform().SetPosition(level.Slot(0).transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  const Engine::Handle<PlinkoBall> handle(ball);
  ASSERT_TRUE(level.StepUntil([&] { return !ball->gameObject().activeSelf(); }, 3.0f)) << "never caught";
  ASSERT_TRUE(handle.IsAlive()) << "back in the pool, not destroyed";
  EXPECT_TRUE(ball->IsCaught());
  const size_t waiting = pool.CountWaiting(name);
  ASSERT_GT(waiting, 0u);
  for (size_t i = 0; i < waiting; ++i) ASSERT_NE(level.manager->AddNewBall(2), nullptr);
  EXPECT_EQ(pool.CountAll(name), static_cast<size_t>(PlinkoManager::BoardBallsReserved)) << "none built";
  EXPECT_EQ(pool.CountWaiting(name), 0u);
  EXPECT_FALSE(ball->IsCaught()) << "taken again, as new";
}

}  // namespace
}  // namespace Zephlark::Game::PlinkoTests
