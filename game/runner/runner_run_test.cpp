// A whole run, headless: the character runs across a built grid with a level-17 ball (power 4)
// rolling and growing in front of it, steered by a finger dragged on the steering area part way
// through. The trench it leaves is checked against the digging rule (every modification presses
// the rows within the ball's size to max(1, power - column distance)), the broken layers counted on
// the ball's fraction display against the cells, and the character's x against the drag.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/grid/ball_fraction_manager.h"
#include "game/runner/player_run_controller.h"
#include "game/runner/runner_test_support.h"

namespace Zephlark::Game {
namespace {

using RunnerTest::RunnerWorld;

constexpr int Level = 17;
constexpr int Power = 4;

// What one modification pressed: the centre cell, the radius and the power.
struct Pressed {
  int x, z, size, power;
};

class RunnerRunTest : public ::testing::Test {
 protected:
  RunnerWorld rw{25, 460, 300};
  GridManager* grid = nullptr;
  CharacterObjects character;
  ThrowableBall* ball = nullptr;
  std::vector<Pressed> pressed;
  int countedLayers = 0;

  RunnerRunTest() {
    grid = &rw.BuildGrid();
    character = rw.MakeCharacter({0.1f, 0.0f, 1.0f});
    rw.world.Step();
    character.queue->SetPowerOfList(Level);
    rw.LevelStart();
    ball = RunnerWorld::ShooterOf(character).Fetch();
    // Every modification, as the modifier makes it.
    GridModifier& modifier = *ball->gridModifier();
    modifier.OnGridModified.Add([this, &modifier](std::span<const int> broken) {
      GridNode* centre = grid->GetGridFromWorldPosition(modifier.transform().position());
      pressed.push_back({centre->x, centre->z, modifier.size, modifier.power});
      for (int n : broken) countedLayers += n;
    });
  }

  float X() const { return character.root->transform().position().x; }
  int Depth(int x, int z) const { return grid->GetNode(x, z)->depthLevel; }
  // The depths of columns x0..x1 of row z.
  std::vector<int> Row(int z, int x0, int x1) const {
    std::vector<int> out;
    for (int x = x0; x <= x1; ++x) out.push_back(Depth(x, z));
    return out;
  }
  static int RowOf(float worldZ) { return static_cast<int>((worldZ + 0.1f) / 0.2f); }
  // The depth every cell should have after the recorded modifications.
  int ExpectedDepth(int x, int z) const {
    if (z + 5 >= grid->gridAmountZ()) return 0;  // the static rows at the end
    int depth = 0;
    for (const Pressed& p : pressed) {
      const int dx = std::abs(x - p.x), dz = std::abs(z - p.z);
      if (dx <= p.size && dz <= p.size) depth = std::max(depth, std::clamp(p.power - dx, 1, grid->maxDepth()));
    }
    return depth;
  }
};

TEST_F(RunnerRunTest, TheRollingBallDigsAVShapedTrenchThatFollowsTheDragAndCountsEveryBrokenLayer) {
  ASSERT_NE(ball, nullptr);
  ASSERT_EQ(ball->level, Level);
  EXPECT_EQ(ball->gridModifier()->power, Power);

  // Three seconds straight on at x = 0.1 (column 13).
  rw.world.StepFrames(180);
  EXPECT_NEAR(X(), 0.1f, 1e-6f);

  // A finger drags 0.3 inch to the right (96 pixels at 320 dpi): 1.65 units, to x = 1.75.
  rw.Down(100.0f);
  EXPECT_NEAR(X(), 0.1f, 1e-6f);
  float expectedX = X();
  rw.Move(196.0f);
  EXPECT_NEAR(character.runController->targetPosX(), 1.75f, 1e-5f);
  // Each frame covers a fifth of the way left (12 per second at 60 frames a second).
  expectedX += (1.75f - expectedX) * (12.0f / 60.0f);
  EXPECT_NEAR(X(), expectedX, 1e-5f);
  rw.Up(196.0f);
  std::vector<float> xs{X()};
  for (int frame = 0; frame < 180; ++frame) {
    rw.world.Step();
    xs.push_back(X());
  }
  for (size_t i = 0; i < xs.size(); ++i) {
    expectedX += (1.75f - expectedX) * (12.0f / 60.0f);
    ASSERT_NEAR(xs[i], expectedX, 1e-4f) << "frame " << i << " after the drag";
  }
  ASSERT_NEAR(X(), 1.75f, 1e-5f);  // column 21

  // On to 16 seconds: the ball reaches size 2 at 6.7 s and size 3 at 13.3 s.
  rw.world.StepFrames(960 - 183 - 180);
  EXPECT_EQ(ball->GetCurrentSize(), 3);
  EXPECT_NEAR(character.root->transform().position().z, 1.0f + 5.0f * 960.0f / 60.0f, 0.01f);

  // Straight on at size 1: 3, 4, 3 around column 13.
  for (int z = RowOf(3.0f); z <= RowOf(15.0f); ++z) {
    ASSERT_EQ(Row(z, 11, 15), (std::vector<int>{0, 3, 4, 3, 0})) << "row " << z;
  }
  // After the drag, still size 1, around column 21.
  for (int z = RowOf(25.0f); z <= RowOf(33.0f); ++z) {
    ASSERT_EQ(Row(z, 18, 24), (std::vector<int>{0, 0, 3, 4, 3, 0, 0})) << "row " << z;
    ASSERT_EQ(Row(z, 11, 15), (std::vector<int>{0, 0, 0, 0, 0})) << "row " << z;
  }
  // Size 2: two columns either side; size 3: three, the outer ones pressed to 1, not left alone.
  for (int z = RowOf(38.0f); z <= RowOf(66.0f); ++z) {
    ASSERT_EQ(Row(z, 17, 24), (std::vector<int>{0, 0, 2, 3, 4, 3, 2, 0})) << "row " << z;
  }
  for (int z = RowOf(71.0f); z <= RowOf(79.0f); ++z) {
    ASSERT_EQ(Row(z, 17, 24), (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1})) << "row " << z;
  }

  // Every cell of the grid, against the rule applied to the modifications the ball made.
  ASSERT_GT(pressed.size(), 900u);
  for (int z = 0; z < grid->gridAmountZ(); ++z) {
    for (int x = 0; x < grid->gridAmountX(); ++x) {
      ASSERT_EQ(Depth(x, z), ExpectedDepth(x, z)) << "cell (" << x << ", " << z << ")";
    }
  }

  // Each broken layer is counted once, at its depth, on the ball's fraction display.
  BallFractionManager& fractions = *ball->fractionManager.Get();
  std::vector<int> cellsDeeperThan(static_cast<size_t>(grid->maxDepth()), 0);
  int layers = 0;
  for (int z = 0; z < grid->gridAmountZ(); ++z) {
    for (int x = 0; x < grid->gridAmountX(); ++x) {
      layers += Depth(x, z);
      for (int d = 0; d < Depth(x, z); ++d) ++cellsDeeperThan[static_cast<size_t>(d)];
    }
  }
  EXPECT_EQ(fractions.amountForEachDepth, cellsDeeperThan);
  EXPECT_EQ(fractions.TotalFraction(), layers);
  EXPECT_EQ(countedLayers, layers);
  EXPECT_EQ(cellsDeeperThan[4], 0);  // power 4 never breaks layer 4

  // The character walks in the trench: its visual stands 1.5 cells below the dug cell under it.
  Engine::Transform& visual = character.visual->transform();
  GridNode& under = *grid->GetGridFromWorldPosition(visual.position());
  EXPECT_EQ(under.x, 21);
  EXPECT_EQ(under.depthLevel, Power);
  EXPECT_NEAR(visual.position().y, under.GetCeilPosition().y - 0.3f, 1e-5f);
  // The queue trails right behind it (placed every frame, at most one frame's run behind).
  const glm::vec3 front = character.queue->ballQueue().front()->transform().position();
  EXPECT_NEAR(front.x, X(), 1e-4f);
  EXPECT_NEAR(front.z, character.root->transform().position().z - 0.8f, 5.0f / 60.0f + 1e-4f);
}

}  // namespace
}  // namespace Zephlark::Game
