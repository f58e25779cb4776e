/*
 * Passes the two trial controls on to the plinko manager, and does nothing when there is none.
 */
#include "game/plinko/plinko_ball_spawn_test_bindings.h"

#include "engine/core/world.h"
#include "game/plinko/plinko_manager.h"

namespace Zephlark::Game {

void PlinkoBallSpawnTest::TestWithRandomAmountBalls() {
  PlinkoManager* manager = PlinkoManager::Instance();
  if (!manager) return;
  // Drawn once before the loop, so the count stays fixed while balls are added.
  const int count = world().random().Range(MinRandomBalls, MaxRandomBallsExclusive);
  for (int i = 0; i < count; ++i) manager->AddNewBall(1);
}

void PlinkoBallSpawnTest::SpillBalls() {
  if (PlinkoManager* manager = PlinkoManager::Instance()) manager->SpillBalls();
}

}  // namespace Zephlark::Game
