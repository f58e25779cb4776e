/*
 * Runs the pressing of the grid on small real grids and compares cell depths, counts of broken
 * layers and displayed cubes with hand-worked numbers. A test builds a grid from a fixture, digs
 * through GridModifier or directly through a node, then reads the result back from the nodes, the
 * pools and the listener's copy of the counts. CheckColumns ties these together: it walks the
 * whole grid and confirms that what is shown agrees with each node's depth. The later tests cover
 * side walls, the per-frame conditions, a world without a grid, and pools too small for the
 * trench.
 */
#include "game/grid/grid_modifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/grid/grid_test_support.h"

namespace Zephlark::Game {
namespace {

using GridTest::ColorOf;
using GridTest::SmallGrid;
using Counts = std::vector<int>;

// World position over the cell in column x and row z, matching GridNode::CubePosition for a grid
// that starts at -2.5 with cells 0.2 wide. Cell(3, 10) gives (-1.9, 0, 2.0). The grid start and
// cell size are repeated here, so fixture settings with other values need this changed too.
glm::vec3 Cell(int x, int z) { return {-2.5f + 0.2f * x, 0.0f, 0.2f * z}; }

// Every pressed cell shows its top cube at its depth in its depth colour and a full column of
// coloured cubes below it down to maxDepth; every untouched cell still has its surface cube drawn
// and shows an unbroken run of walls from depth 1 down. Returns the first fault found, or "".
std::string CheckColumns(GridManager& grid, const GridSettings& settings) {
  // Taken once before the loop, so every cell is compared with the same picture of the drawn
  // surface cubes.
  const GridTest::DrawnCubes drawn = GridTest::Drawn(grid);
  size_t untouched = 0;
  for (int z = 0; z < grid.gridAmountZ(); ++z) {
    for (int x = 0; x < grid.gridAmountX(); ++x) {
      GridNode& node = *grid.GetNode(x, z);
      const std::string where = "cell (" + std::to_string(x) + ", " + std::to_string(z) + ")";
      const bool surfaceDrawn = drawn.At(node.CubePosition(0)) != nullptr;
      // Depth 0 and pressed cells have opposite rules: an untouched cell owns no cube object and
      // relies on the grid's drawing, while a pressed one must have left that drawing and own an
      // active top cube.
      if (node.depthLevel == 0) {
        ++untouched;
        if (!surfaceDrawn) return where + ": untouched, but no surface cube drawn";
        if (node.nodeObject.IsAlive()) return where + ": untouched, but a top cube object";
        if (node.GetCeilPosition() != node.CubePosition(0)) return where + ": ceil is not the surface";
      } else {
        if (surfaceDrawn) return where + ": pressed, but its surface cube still drawn";
        Engine::GameObject* top = node.nodeObject.Get();
        if (!top || !top->activeInHierarchy()) return where + ": no top cube";
        // Compared exactly, unlike GridNode::Shows, which allows a tenth of a cell for rounding.
        if (top->transform().position() != node.CubePosition(node.depthLevel)) return where + ": top cube misplaced";
        if (node.GetCeilPosition() != top->transform().position()) return where + ": ceil is not the top cube";
      }
      if (node.depthLevel > 0 && ColorOf(*node.nodeObject) != settings.DepthColor(node.depthLevel)) return where + ": top colour";
      const auto below = node.visualObjectsBelow();
      const auto depths = node.depthObjectsBelow();
      // With maxDepth 6, a cell at depth 2 must show four cubes, for depths 3 to 6. An untouched
      // cell is exempt, since its walls reach only as deep as its neighbours require.
      if (node.depthLevel > 0 && static_cast<int>(below.size()) != grid.maxDepth() - node.depthLevel) {
        return where + ": pressed cell without a full column below";
      }
      for (size_t k = 0; k < below.size(); ++k) {
        const int d = depths[k];
        // Entry k must hold depth depthLevel + 1 + k, which proves order and absence of gaps at
        // once: below a top at 3 the entries read 4, 5, 6, and for untouched ground they start at
        // 1.
        if (d != node.depthLevel + 1 + static_cast<int>(k)) return where + ": gap in the column below";
        Engine::GameObject* cube = below[k].Get();
        if (!cube || !cube->activeInHierarchy()) return where + ": a cube below is not shown";
        if (cube->transform().position() != node.CubePosition(d)) return where + ": a cube below is misplaced";
        if (ColorOf(*cube) != settings.DepthColor(d)) return where + ": a cube below has the wrong colour";
        if (cube->name() != "inner") return where + ": a cube below is not named inner";
      }
    }
  }
  // The loop has shown that each untouched cell has its surface cube; equal totals now rule out
  // extra drawn cubes at positions that belong to no cell.
  if (drawn.cubes.size() != untouched) return "more surface cubes drawn than cells untouched";
  return "";
}

// Arguments of one ModifyGrid call. The position is in world space and may lie outside the grid.
struct Modification {
  glm::vec3 position;
  int size;
  int power;
};

// Expected depths after digging. One row of columns is enough because the depth falls off only
// across x, so all rows of a trench share it. A range such as 0 to -1 contains no row and expects
// the whole grid untouched.
struct Profile {
  int zFrom, zTo;               // rows that end pressed; every other row stays at depth 0
  std::array<int, 7> columns;   // the depth of each column in those rows
};

// One row of the table: `before` prepares the ground, `modification` is the call under test,
// `broken` is what that call alone must count, and `profile` is the state after all of them.
struct ModifyCase {
  const char* name;
  std::vector<Modification> before;
  Modification modification;
  Counts broken;
  Profile profile;
};

TEST(GridModifierTest, ModificationsDigAVShapedTrenchAndCountTheBrokenLayers) {
  // Counts follow from rows times columns. Size 2 and power 3 press 5 rows at depths 1, 2, 3, 2,
  // 1, so layer 0 breaks in 25 cells, layer 1 in 15 and layer 2 in 5. On ground already at 1, 2,
  // 1, power 4 leads to 3, 4, 3 over 3 rows: the sides break layers 1 and 2, the centre 2 and 3,
  // giving 6, 9 and 3.
  const ModifyCase cases[] = {
      {"fresh ground, size 2, power 3", {}, {Cell(3, 10), 2, 3}, {25, 15, 5, 0, 0, 0, 0}, {8, 12, {0, 1, 2, 3, 2, 1, 0}}},
      {"size 3, power 2: the far columns still go to depth 1", {}, {Cell(3, 10), 3, 2}, {49, 7, 0, 0, 0, 0, 0},
       {7, 13, {1, 1, 1, 2, 1, 1, 1}}},
      {"power above maxDepth is capped", {}, {Cell(3, 10), 1, 9}, {9, 9, 9, 9, 9, 9, 0}, {9, 11, {0, 0, 6, 6, 6, 0, 0}}},
      {"power 0 still presses to depth 1", {}, {Cell(3, 10), 1, 0}, {9, 0, 0, 0, 0, 0, 0}, {9, 11, {0, 0, 1, 1, 1, 0, 0}}},
      {"size 0 presses the centre alone", {}, {Cell(3, 10), 0, 4}, {1, 1, 1, 1, 0, 0, 0}, {10, 10, {0, 0, 0, 4, 0, 0, 0}}},
      {"ground already dug as deep breaks nothing", {{Cell(3, 10), 2, 3}}, {Cell(3, 10), 2, 3}, {0, 0, 0, 0, 0, 0, 0},
       {8, 12, {0, 1, 2, 3, 2, 1, 0}}},
      {"ground dug shallower counts only the new layers", {{Cell(3, 10), 1, 2}}, {Cell(3, 10), 1, 4},
       {0, 6, 9, 3, 0, 0, 0}, {9, 11, {0, 0, 3, 4, 3, 0, 0}}},
      {"a weaker ball over a trench breaks nothing", {{Cell(3, 10), 1, 5}}, {Cell(3, 10), 1, 2}, {0, 0, 0, 0, 0, 0, 0},
       {9, 11, {0, 0, 4, 5, 4, 0, 0}}},
      {"the left edge cuts the square", {}, {Cell(0, 10), 2, 3}, {15, 10, 5, 0, 0, 0, 0}, {8, 12, {3, 2, 1, 0, 0, 0, 0}}},
      {"a position right of the grid digs at the edge column", {}, {{40.0f, 0.0f, 2.0f}, 1, 2}, {6, 3, 0, 0, 0, 0, 0},
       {9, 11, {0, 0, 0, 0, 0, 1, 2}}},
      {"a position before the start digs at row 0", {}, {{-1.9f, 0.0f, -5.0f}, 1, 2}, {6, 2, 0, 0, 0, 0, 0},
       {0, 1, {0, 0, 1, 2, 1, 0, 0}}},
      {"the last five rows stay static", {}, {Cell(3, 26), 2, 3}, {5, 3, 1, 0, 0, 0, 0}, {24, 24, {0, 1, 2, 3, 2, 1, 0}}},
      {"a modification inside the static rows changes nothing", {}, {Cell(3, 28), 1, 5}, {0, 0, 0, 0, 0, 0, 0},
       {0, -1, {}}},
  };
  for (const ModifyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new grid for each case, so no trench carries over from the previous one.
    SmallGrid fixture(7, 30, 200);
    GridManager& grid = fixture.Build();
    GridModifier& modifier = fixture.world.CreateGameObject("Ball").AddComponent<GridModifier>();
    std::vector<Counts> raised;
    // The span is valid only during the call, so the counts are copied out.
    modifier.OnGridModified.Add([&](std::span<const int> counts) { raised.emplace_back(counts.begin(), counts.end()); });

    for (const Modification& m : c.before) modifier.ModifyGrid(m.position, m.size, m.power);
    // Drops the reports of the preparing calls; what remains must come from the call under test.
    raised.clear();
    modifier.ModifyGrid(c.modification.position, c.modification.size, c.modification.power);

    // Exactly one report is expected even when nothing broke, as in the cases whose counts are all
    // zero.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], c.broken);
    EXPECT_EQ(modifier.brokenDepthsForAFrame, c.broken);
    for (int z = 0; z < 30; ++z) {
      for (int x = 0; x < 7; ++x) {
        const bool inRows = z >= c.profile.zFrom && z <= c.profile.zTo;
        const int expected = inRows ? c.profile.columns[static_cast<size_t>(x)] : 0;
        EXPECT_EQ(grid.GetNode(x, z)->depthLevel, expected) << "cell (" << x << ", " << z << ")";
      }
    }
    EXPECT_EQ(CheckColumns(grid, *fixture.settings), "");
    EXPECT_FALSE(fixture.world.log().Contains(Engine::LogSeverity::Warning, ""));
  }
}

TEST(GridModifierTest, PressingAnUntouchedCellReplacesItsSurfaceCubeWithAColumnOfDepthCubes) {
  SmallGrid fixture(7, 30, 50);
  GridManager& grid = fixture.Build();
  GridNode& node = *grid.GetNode(2, 4);
  ASSERT_NE(GridTest::Drawn(grid).At(node.CubePosition(0)), nullptr);
  // One entry per depth from 0 to maxDepth, here 7. The last stays 0 because a cell pressed to
  // depth 6 breaks only layers 0 to 5.
  Counts broken(7, 0);

  node.ApplyPressure(3, broken);
  EXPECT_EQ(broken, (Counts{1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(node.depthLevel, 3);
  EXPECT_EQ(GridTest::Drawn(grid).At(node.CubePosition(0)), nullptr) << "the surface cube is no longer drawn";
  fixture.world.Step();

  Engine::GameObject& top = *node.nodeObject;
  // A cube of depth d is centred at -0.2 * (d + 1), so the top at 3 lies at -0.8 and the cubes
  // below, at 4 and 6, lie at -1.0 and -1.4.
  EXPECT_FLOAT_EQ(top.transform().position().y, -0.8f);
  EXPECT_EQ(top.transform().lossyScale(), glm::vec3(0.2f));
  EXPECT_TRUE(fixture.settings->gridDepthPools[3]->IsLive(top));
  EXPECT_EQ(std::vector<int>(node.depthObjectsBelow().begin(), node.depthObjectsBelow().end()), (std::vector<int>{4, 5, 6}));
  EXPECT_FLOAT_EQ(node.visualObjectsBelow()[0]->transform().position().y, -1.0f);
  EXPECT_FLOAT_EQ(node.visualObjectsBelow()[2]->transform().position().y, -1.4f);

  // Already at depth 3: a power of 2 changes and counts nothing.
  Counts again(7, 0);
  node.ApplyPressure(2, again);
  EXPECT_EQ(again, Counts(7, 0));
  // The same handle shows that the early return in ApplyPressure left the top cube alone instead
  // of swapping it for an equal one.
  EXPECT_EQ(node.nodeObject, Engine::Handle<Engine::GameObject>(top));

  // Deeper: the old top goes back to its pool, the new one comes from pool 5.
  node.ApplyPressure(5, again);
  // Going from 3 to 5 breaks layers 3 and 4 only; layers 0 to 2 were counted by the first press.
  EXPECT_EQ(again, (Counts{0, 0, 0, 1, 1, 0, 0}));
  EXPECT_FALSE(fixture.settings->gridDepthPools[3]->IsLive(top));
  EXPECT_TRUE(fixture.settings->gridDepthPools[5]->IsLive(*node.nodeObject));
  // Only depth 6 still lies below a top at 5. KeepBelow returns the cubes of 4 and 5 and leaves
  // that of 6 in place.
  EXPECT_EQ(node.visualObjectsBelow().size(), 1u);
  EXPECT_EQ(CheckColumns(grid, *fixture.settings), "");
}

TEST(GridModifierTest, CellsNextToATrenchShowTheirSideWallsDownToItsDepth) {
  SmallGrid fixture(7, 30, 200);
  GridManager& grid = fixture.Build();
  GridModifier& modifier = fixture.world.CreateGameObject("Ball").AddComponent<GridModifier>();
  modifier.ModifyGrid(Cell(3, 10), 2, 3);  // rows 8..12, columns 1..5 at 1, 2, 3, 2, 1

  // `walls` is the number of cubes under an untouched cell, equal to the depth of the deepest cell
  // sharing an edge with it. (3, 7) borders (3, 8) at depth 3 and shows three.
  const struct {
    int x, z;
    size_t walls;
  } cases[] = {
      {3, 7, 3},   // behind the deepest column
      {3, 13, 3},  // ahead of it
      {1, 7, 1},
      {0, 10, 1},  // beside the shallow edge column
      {6, 10, 1},
      {0, 7, 0},   // diagonal to the trench: no wall
      {3, 6, 0},
  };
  for (const auto& c : cases) {
    GridNode& node = *grid.GetNode(c.x, c.z);
    EXPECT_EQ(node.depthLevel, 0);
    EXPECT_EQ(node.visualObjectsBelow().size(), c.walls) << "cell (" << c.x << ", " << c.z << ")";
  }
  // A later, deeper modification nearby makes the walls deeper, never shallower.
  modifier.ModifyGrid(Cell(3, 15), 1, 6);
  // The second trench covers rows 14 to 16 with its centre column at 6, so row 13 lies between
  // both trenches and its three walls grow to six.
  EXPECT_EQ(grid.GetNode(3, 13)->visualObjectsBelow().size(), 6u);
  EXPECT_EQ(CheckColumns(grid, *fixture.settings), "");

  // At the far end only row 24 can be pressed; the static row after it and the row before it
  // show the trench's walls.
  modifier.ModifyGrid(Cell(3, 26), 2, 3);
  // Row 24's depths by column, which are also the wall counts in rows 23 and 25. Static rows
  // cannot be pressed but still have to show walls.
  const size_t expected[] = {0, 1, 2, 3, 2, 1, 0};
  for (int x = 0; x < 7; ++x) {
    EXPECT_EQ(grid.GetNode(x, 25)->depthLevel, 0);
    EXPECT_EQ(grid.GetNode(x, 25)->visualObjectsBelow().size(), expected[x]) << "static cell " << x;
    EXPECT_EQ(grid.GetNode(x, 23)->visualObjectsBelow().size(), expected[x]) << "cell (" << x << ", 23)";
  }
  EXPECT_EQ(CheckColumns(grid, *fixture.settings), "");
}

TEST(GridModifierTest, WorksEveryFrameOnlyWhenAllowedWithPowerAndSize) {
  SmallGrid fixture(7, 30, 200);
  GridManager& grid = fixture.Build();
  Engine::GameObject& ball = fixture.world.CreateGameObject("Ball");
  ball.transform().SetPosition(Cell(3, 5));
  GridModifier& modifier = ball.AddComponent<GridModifier>();
  int calls = 0;
  Counts last;
  modifier.OnGridModified.Add([&](std::span<const int> counts) {
    ++calls;
    last.assign(counts.begin(), counts.end());
  });

  fixture.world.Step();  // canModify is off by default
  EXPECT_EQ(calls, 0);
  // The list has its 7 entries even though no modification has run yet.
  EXPECT_EQ(modifier.brokenDepthsForAFrame, Counts(7, 0));  // sized on the first frame

  const struct {
    int power, size;
    bool canModify;
    // Whether this frame should raise a report. Power 0 or size 0 stops the per-frame work here,
    // although a direct ModifyGrid call with either value still presses cells, as the first table
    // shows.
    bool works;
  } cases[] = {{2, 1, false, false}, {0, 1, true, false}, {2, 0, true, false}, {2, 1, true, true}};
  // The working case comes last on purpose: the three idle ones must leave the ground fresh for
  // the exact counts below, and its settings stay on for the frames that follow.
  for (const auto& c : cases) {
    modifier.power = c.power;
    modifier.size = c.size;
    modifier.canModify = c.canModify;
    calls = 0;
    fixture.world.Step();
    EXPECT_EQ(calls, c.works ? 1 : 0) << c.power << " " << c.size << " " << c.canModify;
  }
  EXPECT_EQ(grid.GetNode(3, 5)->depthLevel, 2);
  // Columns 2 to 4 go to 1, 2, 1 in rows 4 to 6: nine cells lose layer 0 and the three centre
  // cells lose layer 1.
  EXPECT_EQ(last, (Counts{9, 3, 0, 0, 0, 0, 0}));

  // Standing still, the next frames break nothing but still report.
  calls = 0;
  fixture.world.StepFrames(3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(last, Counts(7, 0));
}

TEST(GridModifierTest, WithoutAGridAModifierWarnsOnceAndDoesNothing) {
  GridTest::StaticStateGuard guard;
  Engine::World world;
  GridModifier& modifier = world.CreateGameObject("Ball").AddComponent<GridModifier>();
  int calls = 0;
  modifier.OnGridModified.Add([&](std::span<const int>) { ++calls; });
  // Power and size default to 1, so this flag is all that is needed for the modifier to try each
  // frame.
  modifier.canModify = true;
  world.StepFrames(3);
  EXPECT_EQ(calls, 0);
  // Three frames tried and one warning was logged, so a missing grid does not flood the log.
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Warning, "no grid manager"), 1u);
}

// When a pool runs out it takes back its oldest cubes for new cells. The cells that showed them
// must then leave them alone: digging there again may not pull cubes out of the newer trench.
TEST(GridModifierTest, RecycledCubesStayWithTheCellThatTookThemLast) {
  SmallGrid fixture(7, 30, 12);
  GridManager& grid = fixture.Build();
  GridSettings& settings = *fixture.settings;
  GridModifier& modifier = fixture.world.CreateGameObject("Ball").AddComponent<GridModifier>();
  // Digs rows 0 to 21 in columns 2 to 4. Each of those 66 cells wants a cube of depth 3, as its
  // top in the centre or below it at the sides, far more than the pools of this fixture hold.
  for (int z = 1; z <= 20; ++z) modifier.ModifyGrid(Cell(3, z), 1, 3);
  // Guards the premise: without recycling, the checks below would pass without testing anything.
  ASSERT_GT(settings.gridDepthPools[3]->recycledCount(), 0);
  std::vector<int> liveBefore;
  for (auto& pool : settings.gridDepthPools) liveBefore.push_back(pool->CountLive());

  // What the newest cells of the trench show.
  std::vector<std::pair<Engine::Handle<Engine::GameObject>, glm::vec3>> newest;
  // Row 21 was reached only by the last modification, so its cubes are among the most recently
  // placed. Their handles and places are recorded before the old cell is dug again.
  for (int x = 2; x <= 4; ++x) {
    GridNode& node = *grid.GetNode(x, 21);
    newest.emplace_back(node.nodeObject, node.CubePosition(node.depthLevel));
    for (size_t k = 0; k < node.visualObjectsBelow().size(); ++k) {
      newest.emplace_back(node.visualObjectsBelow()[k], node.CubePosition(node.depthObjectsBelow()[k]));
    }
  }
  // Back at the start of the trench, whose cubes went to newer cells long ago.
  modifier.ModifyGrid(Cell(3, 2), 0, 4);

  // Redigging one cell needs at most one cube from a pool, and that must come from the oldest, so
  // the newest row keeps its cubes, active and in place.
  for (const auto& [cube, at] : newest) {
    ASSERT_TRUE(cube.IsAlive());
    EXPECT_TRUE(cube->activeInHierarchy());
    EXPECT_EQ(cube->transform().position(), at);
  }
  // No cube was hidden without being shown somewhere else.
  for (size_t d = 0; d < liveBefore.size(); ++d) EXPECT_GE(settings.gridDepthPools[d]->CountLive(), liveBefore[d]) << d;
  EXPECT_FALSE(fixture.world.log().Contains(Engine::LogSeverity::Warning, "returned"));
  // The old cell went from 3 to 4 and must have a top cube of its own again, centred at -0.2 * 5 =
  // -1.0.
  GridNode& redug = *grid.GetNode(3, 2);
  EXPECT_EQ(redug.depthLevel, 4);
  EXPECT_EQ(redug.nodeObject->transform().position(), redug.GetCeilPosition());
  EXPECT_FLOAT_EQ(redug.GetCeilPosition().y, -1.0f);
}

}  // namespace
}  // namespace Zephlark::Game
