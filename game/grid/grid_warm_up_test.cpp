#include "game/grid/grid_warm_up.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/pool/pool_manager.h"
#include "framework/events/interface_bus.h"
#include "game/grid/grid_test_support.h"

namespace Zephlark::Game {
namespace {

using GridTest::ColorOf;
using GridTest::SmallGrid;

constexpr int AmountX = 7;
constexpr int AmountZ = 30;
constexpr int Pooled = 20;

std::string Describe(const Engine::Color& c) { return fmt::format("{:.3f} {:.3f} {:.3f} {:.3f}", c.r, c.g, c.b, c.a); }
std::string Describe(const glm::vec3& v) { return fmt::format("{:.4f} {:.4f} {:.4f}", v.x, v.y, v.z); }

// Everything a level sees of a grid: every cell with its drawn surface cube (where it stands, its
// size and colour) or its top cube object (and its band), the pools with their parked templates,
// and how many objects the world holds.
std::vector<std::string> DescribeGrid(Engine::World& world, GridManager& grid) {
  std::vector<std::string> out;
  const GridTest::DrawnCubes drawn = GridTest::DrawnInWorld(world);
  out.push_back(fmt::format("grid {} x {}, built {}, objects {}, surface cubes drawn {}", grid.gridAmountX(),
                            grid.gridAmountZ(), grid.IsBuilt(), world.ObjectCount(), drawn.cubes.size()));
  for (int z = 0; z < grid.gridAmountZ(); ++z) {
    for (int x = 0; x < grid.gridAmountX(); ++x) {
      GridNode& node = *grid.GetNode(x, z);
      const Engine::GameObject* cube = node.nodeObject.Get();
      std::string line = fmt::format("cell {} {} depth {} pushable {} below {}", node.x, node.z, node.depthLevel,
                                     node.isPushable, node.visualObjectsBelow().size());
      if (const GridTest::DrawnCubes::Cube* surface = drawn.At(node.CubePosition(0))) {
        line += fmt::format(" surface at {} edge {:.3f} colour {}", Describe(surface->centre), surface->edge,
                            Describe(surface->colour));
      }
      if (cube) {
        line += fmt::format(" cube '{}' at {} scale {} colour {} in '{}' active {}", cube->name(),
                            Describe(cube->transform().position()), Describe(cube->transform().lossyScale()),
                            Describe(ColorOf(*cube)), cube->transform().parent()->gameObject().name(),
                            cube->activeInHierarchy());
        line += cube->transform().IsChildOf(grid.transform()) ? " under the grid" : " elsewhere";
      }
      out.push_back(line);
    }
  }
  GridSettings& settings = GridSettings::Instance();
  out.push_back(fmt::format("pools {}, holder under the grid {}", settings.gridDepthPools.size(), grid.OwnsDepthPools()));
  for (int d = 0; d <= grid.maxDepth(); ++d) {
    const Engine::ObjectPool* pool = grid.DepthPool(d);
    if (!pool) {
      out.push_back(fmt::format("pool {} missing", d));
      continue;
    }
    const Engine::Transform* parked = settings.poolParent->transform().Find(pool->templateName());
    out.push_back(fmt::format("pool {} '{}' all {} live {} capacity {} parked at {} colour {}", d, pool->templateName(),
                              pool->CountAll(), pool->CountLive(), pool->capacity(),
                              parked ? Describe(parked->position()) : "-",
                              parked ? Describe(ColorOf(parked->gameObject())) : "-"));
  }
  return out;
}

std::vector<std::string> GridBuiltAtOnce() {
  SmallGrid fixture(AmountX, AmountZ, Pooled);
  GridManager& grid = fixture.Build();
  return DescribeGrid(fixture.world, grid);
}

GridWarmUp& MakeWarmUp(SmallGrid& fixture, int cubesPerFrame) {
  fixture.settings->Bootstrap();
  Engine::GameObject* go =
      fixture.world.Service<Engine::TemplateRegistry>().Instantiate(fixture.world, GridTemplateNames::WarmUp, nullptr);
  GridWarmUp& warmUp = *go->GetComponent<GridWarmUp>();
  warmUp.cubesPerFrame = cubesPerFrame;
  return warmUp;
}

// The level's grid, from the grid template, as a level load makes it.
GridManager& MakeLevelGrid(SmallGrid& fixture) {
  Engine::GameObject* go =
      fixture.world.Service<Engine::TemplateRegistry>().Instantiate(fixture.world, GridTemplateNames::Grid, nullptr);
  return *go->GetComponent<GridManager>();
}

// A stepwise grid draws the surface cube of every cell it has built.
int BuiltCells(GridManager& grid) { return static_cast<int>(GridTest::Drawn(grid).cubes.size()); }

// Whatever the budget, the warm-up builds at most that many cubes a frame (or one pool, which is
// built whole), always gets on, and the level's grid that takes it over is the grid a level builds at
// once: same cells, cubes, bands, pools and objects, and no warm-up left behind.
TEST(GridWarmUpTest, ASpreadBuildTakenOverByTheLevelIsTheGridBuiltAtOnce) {
  const std::vector<std::string> atOnce = GridBuiltAtOnce();
  for (int budget : {1, 13, 50, 400, 100000}) {
    SCOPED_TRACE("budget " + std::to_string(budget));
    SmallGrid fixture(AmountX, AmountZ, Pooled);
    GridWarmUp& warmUp = MakeWarmUp(fixture, budget);
    GridManager& stepwise = *warmUp.grid;
    EXPECT_EQ(Orlimo::InterfaceBus<GridManager>::Get(), nullptr) << "nothing digs into a grid still building";
    EXPECT_FALSE(stepwise.IsBuilt());
    EXPECT_EQ(stepwise.GetGridFromWorldPosition({0, 0, 0}), nullptr);
    int frames = 0, cells = 0;
    size_t pools = fixture.settings->gridDepthPools.size();
    while (!stepwise.IsBuilt() && frames < 1000) {
      fixture.world.Step();
      ++frames;
      const int newCells = BuiltCells(stepwise) - cells;
      const size_t newPools = fixture.settings->gridDepthPools.size() - pools;
      ASSERT_GT(newCells + static_cast<int>(newPools), 0) << "frame " << frames << " built nothing";
      EXPECT_LE(newCells + Pooled * static_cast<int>(newPools), std::max(budget, Pooled)) << "frame " << frames;
      cells += newCells;
      pools += newPools;
    }
    ASSERT_TRUE(stepwise.IsBuilt());
    EXPECT_EQ(pools, 7u);
    const Engine::Handle<Engine::GameObject> band(&stepwise.BandOf(17)->gameObject());
    const std::vector<Engine::Handle<Engine::ObjectPool>> builtPools = fixture.settings->gridDepthPools;

    const Engine::Handle<GridManager> warmGrid(&stepwise);
    GridManager& level = MakeLevelGrid(fixture);
    fixture.world.Step();  // the warm-up, emptied, goes
    EXPECT_EQ(Orlimo::InterfaceBus<GridManager>::Get(), &level);
    EXPECT_EQ(warmGrid.Get(), nullptr) << "the warm-up's grid stayed";
    EXPECT_EQ(&level.BandOf(17)->gameObject(), band.Get()) << "the level built its own grid instead";
    EXPECT_EQ(fixture.settings->gridDepthPools, builtPools);
    EXPECT_EQ(DescribeGrid(fixture.world, level), atOnce);
    EXPECT_EQ(fixture.world.log().Count(Engine::LogSeverity::Warning), 0u);
    EXPECT_EQ(fixture.world.log().Count(Engine::LogSeverity::Error), 0u);
  }
}

// A level loaded before the warm-up is done (a splash screen shorter than the build) is still
// played on a whole grid: its grid finishes the rest in its own build.
TEST(GridWarmUpTest, ALevelGridTakingOverAnUnfinishedWarmUpFinishesItFirst) {
  const std::vector<std::string> atOnce = GridBuiltAtOnce();
  for (int framesBefore : {0, 1, 5}) {
    SCOPED_TRACE("frames before the level " + std::to_string(framesBefore));
    SmallGrid fixture(AmountX, AmountZ, Pooled);
    GridWarmUp& warmUp = MakeWarmUp(fixture, 25);
    const Engine::Handle<Engine::GameObject> warmUpObject(&warmUp.gameObject());
    fixture.world.StepFrames(framesBefore);
    ASSERT_FALSE(warmUp.grid->IsBuilt());
    const Engine::Handle<Engine::GameObject> band(&warmUp.grid->BandOf(0)->gameObject());
    GridManager& level = MakeLevelGrid(fixture);
    ASSERT_TRUE(level.IsBuilt());
    EXPECT_EQ(&level.BandOf(0)->gameObject(), band.Get()) << "the level built its own grid instead";
    fixture.world.Step();
    EXPECT_FALSE(warmUpObject.IsAlive());
    EXPECT_EQ(DescribeGrid(fixture.world, level), atOnce);
  }
}

// The splash screen makes the warm-up and the game scene replaces the splash's: the warm-up keeps
// building through that load.
TEST(GridWarmUpTest, TheWarmUpOutlivesTheLoadOfTheNextScene) {
  SmallGrid fixture(AmountX, AmountZ, Pooled);
  fixture.world.RegisterScene("Splash", [](Engine::World&, Engine::Scene&) {});
  fixture.world.RegisterScene("Game", [](Engine::World&, Engine::Scene&) {});
  fixture.world.LoadScene("Splash");
  fixture.world.Step();
  GridWarmUp& warmUp = MakeWarmUp(fixture, 50);
  const Engine::Handle<GridManager> grid = warmUp.grid;
  fixture.world.StepFrames(2);
  fixture.world.LoadScene("Game");
  fixture.world.StepFrames(2);
  ASSERT_TRUE(grid.IsAlive());
  while (!grid->IsBuilt() && fixture.world.time().frameCount() < 1000) fixture.world.Step();
  EXPECT_TRUE(grid->IsBuilt());
  EXPECT_EQ(BuiltCells(*grid), AmountX * AmountZ);
}

// A first level whose grid has other settings builds its own; the warm-up, its pools gone with
// that build, leaves nothing of itself behind.
TEST(GridWarmUpTest, AWarmUpPassedOverForAGridOfOtherSettingsLeavesNothingBehind) {
  size_t objectsOfTheOtherGrid = 0;
  {
    SmallGrid fixture(AmountX, AmountZ + 12, Pooled);
    fixture.Build();
    objectsOfTheOtherGrid = fixture.world.ObjectCount();
  }
  for (int framesBefore : {1, 40}) {
    SCOPED_TRACE("frames before the level " + std::to_string(framesBefore));
    SmallGrid fixture(AmountX, AmountZ, Pooled);
    GridWarmUp& warmUp = MakeWarmUp(fixture, 50);
    const Engine::Handle<Engine::GameObject> warmUpObject(&warmUp.gameObject());
    fixture.world.StepFrames(framesBefore);
    fixture.settings->gridAmountZ = AmountZ + 12;
    GridManager& level = MakeLevelGrid(fixture);
    ASSERT_TRUE(level.IsBuilt());
    EXPECT_EQ(level.gridAmountZ(), AmountZ + 12);
    fixture.world.StepFrames(2);
    EXPECT_FALSE(warmUpObject.IsAlive());
    EXPECT_EQ(fixture.world.ObjectCount(), objectsOfTheOtherGrid);
    EXPECT_EQ(fixture.world.Service<Engine::PoolManager>().PoolCount(), 7u);
    EXPECT_EQ(fixture.world.log().Count(Engine::LogSeverity::Warning), 0u);
  }
}

}  // namespace
}  // namespace Zephlark::Game
