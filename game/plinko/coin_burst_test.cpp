// Coins jump out of a catch, rise and fall back, and the burst is gone after its lifetime.

#include "game/plinko/coin_burst.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/plinko/plinko_test_support.h"

namespace Zephlark::Game::PlinkoTests {
namespace {

TEST(CoinBurstTest, CoinsJumpUpFallBackAndTheBurstGoes) {
  PlinkoModules modules;
  PlinkoLevel level;
  const glm::vec3 at{0.5f, 2.0f, 0.0f};
  CoinBurst& burst = CoinBurst::Spawn(level.world, at, 4, 7);
  Engine::Handle<CoinBurst> handle(burst);
  ASSERT_EQ(burst.CoinCount(), 4u);
  level.StepSeconds(0.2f);
  float lowest = 1e9f, left = 1e9f, right = -1e9f;
  for (size_t i = 0; i < burst.CoinCount(); ++i) {
    const glm::vec3 p = burst.CoinPosition(i);
    lowest = std::min(lowest, p.y);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  EXPECT_GT(lowest, at.y + 0.2f) << "every coin jumped up";
  EXPECT_GT(right - left, 0.3f) << "they fan out";
  level.StepSeconds(burst.lifetime);
  ASSERT_TRUE(handle.IsAlive());
  EXPECT_FALSE(burst.gameObject().activeSelf()) << "the burst has gone, back on the shelf";

  // The next catch takes it, its coins starting afresh from the new point; unneeded ones hidden.
  const glm::vec3 next{-1.0f, 3.0f, 0.0f};
  CoinBurst& again = CoinBurst::Spawn(level.world, next, 3, 8);
  EXPECT_EQ(&again, &burst) << "nothing built";
  EXPECT_TRUE(again.gameObject().activeSelf());
  ASSERT_EQ(again.CoinCount(), 3u);
  for (size_t i = 0; i < again.CoinCount(); ++i) EXPECT_EQ(again.CoinPosition(i), next) << i;
  size_t shown = 0;
  for (const Engine::Transform* coin : again.transform().children()) shown += coin->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 3u);
  level.StepSeconds(0.2f);
  for (size_t i = 0; i < again.CoinCount(); ++i) EXPECT_GT(again.CoinPosition(i).y, next.y + 0.2f) << "it jumps again";
}

}  // namespace
}  // namespace Zephlark::Game::PlinkoTests
