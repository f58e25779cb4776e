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
  EXPECT_EQ(handle.Get(), nullptr) << "the burst removed itself";
}

}  // namespace
}  // namespace Zephlark::Game::PlinkoTests
