#include "game/grid/grid_manager.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/pool/pool_manager.h"
#include "framework/core/bootstrapper.h"
#include "framework/events/interface_bus.h"
#include "game/grid/grid_asset_types.h"
#include "game/grid/grid_test_support.h"
#include "levels/level_test_support.h"
#include "levels/prefab_level_loader.h"

namespace Zephlark::Game {
namespace {

using GridTest::ColorOf;
using GridTest::SmallGrid;

// The surface cubes are drawn by the grid, not made as objects: one per cell, in the surface
// templates' colours by bands of 12 rows, and only for the cells nothing has pressed yet.
TEST(GridManagerTest, DrawsOneSurfaceCubePerUntouchedCellInAlternatingBandsOfTwelveRows) {
  SmallGrid fixture(7, 30);
  GridManager& grid = fixture.Build();
  ASSERT_TRUE(grid.IsBuilt());
  const Engine::Color white = GridTest::TemplateColor(fixture.world, GridTemplateNames::RoadWhite);
  const Engine::Color grey = GridTest::TemplateColor(fixture.world, GridTemplateNames::RoadGrey);
  ASSERT_NE(white, grey);

  const GridTest::DrawnCubes drawn = GridTest::DrawnInWorld(fixture.world);
  ASSERT_EQ(drawn.cubes.size(), 7u * 30u);
  for (int z = 0; z < 30; ++z) {
    for (int x = 0; x < 7; ++x) {
      SCOPED_TRACE(testing::Message() << x << ", " << z);
      GridNode* node = grid.GetNode(x, z);
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(node->x, x);
      EXPECT_EQ(node->z, z);
      EXPECT_EQ(node->depthLevel, 0);
      EXPECT_TRUE(node->visualObjectsBelow().empty());
      EXPECT_FALSE(node->nodeObject.IsAlive()) << "an untouched cell has no top cube object";
      // The last 5 rows cannot be pressed.
      EXPECT_EQ(node->isPushable, z < 25) << z;
      const glm::vec3 at(-2.5f + 0.2f * static_cast<float>(x), -0.2f, 0.2f * static_cast<float>(z));
      EXPECT_EQ(node->GetCeilPosition(), at);
      const GridTest::DrawnCubes::Cube* cube = drawn.At(at);
      ASSERT_NE(cube, nullptr);
      EXPECT_FLOAT_EQ(cube->edge, 0.2f);
      EXPECT_EQ(cube->colour, (z / 12) % 2 == 0 ? white : grey);
    }
  }
  EXPECT_EQ(grid.GetNode(7, 0), nullptr);
  EXPECT_EQ(grid.GetNode(0, 30), nullptr);

  // A pressed cell shows its pooled top cube instead; its neighbours stay drawn.
  grid.GetNode(3, 10)->ChangeDepth(2);
  const GridTest::DrawnCubes after = GridTest::Drawn(grid);
  EXPECT_EQ(after.cubes.size(), 7u * 30u - 1u);
  EXPECT_EQ(after.At(grid.GetNode(3, 10)->CubePosition(0)), nullptr);
  EXPECT_NE(after.At(grid.GetNode(2, 10)->CubePosition(0)), nullptr);
  ASSERT_TRUE(grid.GetNode(3, 10)->nodeObject.IsAlive());
  EXPECT_EQ(grid.GetNode(3, 10)->nodeObject->transform().position(), grid.GetNode(3, 10)->CubePosition(2));

  // Nothing is drawn of a grid whose object is hidden.
  grid.gameObject().SetActive(false);
  EXPECT_TRUE(GridTest::DrawnInWorld(fixture.world).cubes.empty());
}

// A long grid with one-cube pools: the objects it makes (pools, bands, holders) are a few per
// band and pool, far fewer than its cells.
TEST(GridManagerTest, MakesNoObjectPerCell) {
  SmallGrid fixture(7, 240, 1);
  const size_t before = fixture.world.ObjectCount();
  GridManager& grid = fixture.Build();
  fixture.world.Step();
  ASSERT_TRUE(grid.IsBuilt());
  EXPECT_EQ(GridTest::DrawnInWorld(fixture.world).cubes.size(), 7u * 240u);
  EXPECT_LT(fixture.world.ObjectCount() - before, 7u * 240u / 8u);
}

// Seven pools serve maxDepth 6, since depth 0 has one as well. Each is filled up front, so all 50
// cubes exist while none is live.
TEST(GridManagerTest, BuildsOnePreloadedPoolPerDepthColourWithParkedRecolouredTemplates) {
  SmallGrid fixture(7, 30, 50);
  GridManager& grid = fixture.Build();
  GridSettings& settings = *fixture.settings;
  ASSERT_EQ(settings.gridDepthPools.size(), 7u);
  Engine::GameObject* holder = settings.poolParent.Get();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "a");
  EXPECT_EQ(holder->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(holder->transform().parent(), &grid.transform()) << "the pools go with the grid's level";
  for (size_t i = 0; i < 7; ++i) {
    Engine::ObjectPool* pool = settings.gridDepthPools[i].Get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->capacity(), 50);
    EXPECT_EQ(pool->CountAll(), 50);
    EXPECT_EQ(pool->CountLive(), 0);
    EXPECT_TRUE(pool->recycleOldest());
    EXPECT_TRUE(pool->transform().IsChildOf(holder->transform()));
    Engine::GameObject* parked = holder->transform().Find(pool->templateName()) ? &holder->transform().Find(pool->templateName())->gameObject() : nullptr;
    ASSERT_NE(parked, nullptr) << pool->templateName();
    // Each template is parked one unit lower than the one before: entry 3 is at y = -1002.
    EXPECT_EQ(parked->transform().position(), glm::vec3(-999.0f, -999.0f - static_cast<float>(i), -999.0f));
    EXPECT_EQ(ColorOf(*parked), settings.DepthColor(static_cast<int>(i)));
    Engine::GameObject* spawned = pool->Spawn({0, 0, 0});
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(ColorOf(*spawned), settings.DepthColor(static_cast<int>(i))) << "pool " << i;
  }
}

// The next level's grid, made while the previous level's still stands, takes its cells, bands and
// pools over: every cell untouched again, every pooled cube back in its pool, and nothing of it goes
// when the previous grid's object is destroyed.
TEST(GridManagerTest, ANewGridTakesOverThePreviousGridsCellsAndPools) {
  SmallGrid fixture(3, 24, 10);
  GridManager& first = fixture.Build();
  first.GetNode(1, 4)->ChangeDepth(2);
  first.GetNode(0, 13)->ChangeDepth(6);
  const Engine::Handle<Engine::GameObject> firstInner = first.GetNode(1, 4)->visualObjectsBelow()[0];
  ASSERT_TRUE(firstInner.IsAlive());
  std::vector<Engine::Handle<Engine::ObjectPool>> firstPools = fixture.settings->gridDepthPools;
  auto& pools = fixture.world.Service<Engine::PoolManager>();

  Engine::GameObject* secondObject =
      fixture.world.Service<Engine::TemplateRegistry>().Instantiate(fixture.world, GridTemplateNames::Grid, nullptr);
  ASSERT_NE(secondObject, nullptr);
  GridManager& second = *secondObject->GetComponent<GridManager>();
  EXPECT_FALSE(first.IsBuilt());
  EXPECT_EQ(first.GetGridFromWorldPosition({0, 0, 0}), nullptr);
  ASSERT_TRUE(second.IsBuilt());
  EXPECT_EQ(fixture.settings->gridDepthPools, firstPools);
  EXPECT_EQ(fixture.settings->poolParent->transform().parent(), &second.transform());
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    Engine::ObjectPool* pool = second.DepthPool(static_cast<int>(i));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->CountLive(), 0);
    EXPECT_EQ(pool->CountAll(), 10);
  }
  EXPECT_EQ(pools.PoolCount(), 7u);
  ASSERT_TRUE(firstInner.IsAlive());
  EXPECT_FALSE(firstInner->activeSelf()) << "a cube shown below went back to its pool";
  const Engine::Color white = GridTest::TemplateColor(fixture.world, GridTemplateNames::RoadWhite);
  const Engine::Color grey = GridTest::TemplateColor(fixture.world, GridTemplateNames::RoadGrey);

  fixture.world.Destroy(&first.gameObject());
  fixture.world.Step();
  // Only the new grid draws, every cell (the dug ones again) once.
  const GridTest::DrawnCubes drawn = GridTest::DrawnInWorld(fixture.world);
  EXPECT_EQ(drawn.cubes.size(), 3u * 24u);
  for (int z = 0; z < 24; ++z) {
    for (int x = 0; x < 3; ++x) {
      SCOPED_TRACE(testing::Message() << x << ", " << z);
      GridNode* node = second.GetNode(x, z);
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(node->depthLevel, 0);
      EXPECT_TRUE(node->visualObjectsBelow().empty());
      EXPECT_EQ(node->isPushable, z < 19) << z;
      EXPECT_FALSE(node->nodeObject.IsAlive());
      const GridTest::DrawnCubes::Cube* cube = drawn.At(node->CubePosition(0));
      ASSERT_NE(cube, nullptr);
      EXPECT_EQ(cube->colour, (z / 12) % 2 == 0 ? white : grey);
    }
  }
  // The taken-over grid digs like a new one.
  second.GetNode(1, 4)->ChangeDepth(3);
  EXPECT_EQ(second.GetNode(1, 4)->visualObjectsBelow().size(), 3u);
  EXPECT_TRUE(second.GetNode(1, 4)->nodeObject->transform().IsChildOf(*second.BandOf(4)));
  EXPECT_EQ(GridTest::Drawn(second).At(second.GetNode(1, 4)->CubePosition(0)), nullptr);
  EXPECT_EQ(fixture.world.log().Count(Engine::LogSeverity::Warning), 0u);
  EXPECT_EQ(fixture.world.log().Count(Engine::LogSeverity::Error), 0u);
}

// A grid of other settings builds its own pools; the previous grid's go at once (with the cubes
// they show), so no two pools of one name stand side by side.
TEST(GridManagerTest, ANewGridOfOtherSettingsBuildsItsOwnPoolsAndThePreviousOnesGoAtOnce) {
  SmallGrid fixture(3, 12, 10);
  GridManager& first = fixture.Build();
  first.GetNode(1, 4)->ChangeDepth(2);
  const Engine::Handle<Engine::GameObject> firstInner = first.GetNode(1, 4)->visualObjectsBelow()[0];
  ASSERT_TRUE(firstInner.IsAlive());
  std::vector<Engine::Handle<Engine::ObjectPool>> firstPools = fixture.settings->gridDepthPools;
  auto& pools = fixture.world.Service<Engine::PoolManager>();
  EXPECT_EQ(pools.PoolCount(), 7u);

  fixture.settings->gridAmountX = 4;
  Engine::GameObject* secondObject =
      fixture.world.Service<Engine::TemplateRegistry>().Instantiate(fixture.world, GridTemplateNames::Grid, nullptr);
  ASSERT_NE(secondObject, nullptr);
  GridManager& second = *secondObject->GetComponent<GridManager>();
  EXPECT_EQ(second.gridAmountX(), 4);
  ASSERT_EQ(fixture.settings->gridDepthPools.size(), 7u);
  EXPECT_EQ(pools.PoolCount(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(firstPools[i].IsAlive());
    EXPECT_EQ(first.DepthPool(static_cast<int>(i)), nullptr);
    Engine::ObjectPool* pool = second.DepthPool(static_cast<int>(i));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool, fixture.settings->gridDepthPools[i].Get());
    EXPECT_EQ(pools.Find(pool->templateName()), pool);
  }
  EXPECT_FALSE(firstInner.IsAlive()) << "a cube shown by the old pools went with them";
  EXPECT_EQ(fixture.world.log().Count(Engine::LogSeverity::Warning), 0u);
  // The old grid digs no more (nothing to spawn from) and breaks nothing on the way.
  first.GetNode(2, 4)->ChangeDepth(3);
  EXPECT_FALSE(first.GetNode(2, 4)->nodeObject.IsAlive());
  EXPECT_EQ(fixture.world.log().Count(Engine::LogSeverity::Error), 0u);
}

// Levels of other lengths take the grid over too: a longer one builds only the rows no grid had
// yet, a shorter one keeps the rows past its end undrawn, and a longer one after it draws them
// again (a cell dug before it went past the end is untouched again). Every row in use is a plain
// untouched track with its last 5 rows static; no row past the end is drawn or answers.
TEST(GridManagerTest, AGridOfAnotherLengthTakesThePreviousOneOverAndShowsItsOwnRows) {
  // Pools big enough that none recycles a cube shown elsewhere.
  SmallGrid fixture(3, 30, 60);
  GridManager* grid = &fixture.Build();
  struct Case {
    int rows, held;
  };
  // Band ends fall inside bands (30, 41, 17) and on them (48, 24).
  const Case cases[] = {{41, 41}, {17, 41}, {48, 48}, {24, 48}, {30, 48}, {48, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    // Digging a cell on the last row in use and one near the start.
    grid->GetNode(1, grid->gridAmountZ() - 1 - 5)->ChangeDepth(3);
    grid->GetNode(2, 3)->ChangeDepth(2);
    const Engine::Handle<GridManager> previous(grid);
    const Engine::Handle<Engine::GameObject> band0(grid->BandOf(0)->gameObject());
    {
      // The level sets its length before the grid is created.
      Engine::World::BuildScope scope(fixture.world);
      Engine::GameObject* next =
          fixture.world.Service<Engine::TemplateRegistry>().Instantiate(fixture.world, GridTemplateNames::Grid, nullptr);
      ASSERT_NE(next, nullptr);
      grid = next->GetComponent<GridManager>();
      grid->lengthInRows = c.rows;
    }
    EXPECT_FALSE(previous->IsBuilt()) << "the previous grid's cells were taken over";
    EXPECT_EQ(&grid->BandOf(0)->gameObject(), band0.Get());
    fixture.world.Destroy(&previous->gameObject());
    fixture.world.Step();
    ASSERT_EQ(grid->gridAmountZ(), c.rows);
    EXPECT_EQ(grid->heldRows(), c.held);
    EXPECT_EQ(grid->GetGridFromWorldPosition({0, 0, 100})->z, c.rows - 1);
    EXPECT_FALSE(grid->IsValidGridIndex(0, c.rows));
    // Only the rows in use are drawn, each cell once; no pooled cube stands in a band.
    const GridTest::DrawnCubes drawn = GridTest::DrawnInWorld(fixture.world);
    EXPECT_EQ(drawn.cubes.size(), static_cast<size_t>(3 * c.rows));
    for (int z = 0; z < c.held; ++z) {
      for (int x = 0; x < 3; ++x) {
        SCOPED_TRACE(testing::Message() << x << ", " << z);
        if (z >= c.rows) {
          EXPECT_EQ(grid->GetNode(x, z), nullptr);
          continue;
        }
        GridNode* node = grid->GetNode(x, z);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->depthLevel, 0);
        EXPECT_EQ(node->isPushable, z < c.rows - 5);
        EXPECT_FALSE(node->nodeObject.IsAlive());
        const GridTest::DrawnCubes::Cube* cube = drawn.At(node->CubePosition(0));
        ASSERT_NE(cube, nullptr);
        EXPECT_EQ(cube->colour, drawn.At(grid->GetNode(0, z)->CubePosition(0))->colour);
        EXPECT_NE(cube->colour, drawn.At(grid->GetNode(0, z < 12 ? 12 : z - 12)->CubePosition(0))->colour);
      }
    }
    for (int b = 0; b * GridManager::RowsPerBand < c.held; ++b) {
      for (Engine::Transform* cube : grid->BandOf(b * GridManager::RowsPerBand)->children()) {
        EXPECT_FALSE(cube->gameObject().activeInHierarchy()) << cube->gameObject().name();
      }
    }
    // Every row in use digs as its own, those shown again included: a pressed cell shows its own
    // column below, and the side walls shown next to it stand in the neighbours' own cells.
    for (int z = 0; z < c.rows - 5; z += 4) {
      GridNode* pressed = grid->GetNode(1, z);
      pressed->ChangeDepth(1 + z % 5);
      for (GridNode* n : grid->GetAdjacentNeighboursOnly(pressed)) n->AddCubesBelow(pressed->depthLevel);
    }
    std::set<const Engine::GameObject*> listed;
    for (int z = 0; z < c.rows; ++z) {
      for (int x = 0; x < 3; ++x) {
        SCOPED_TRACE(testing::Message() << "below " << x << ", " << z);
        GridNode& node = *grid->GetNode(x, z);
        const auto below = node.visualObjectsBelow();
        const auto depths = node.depthObjectsBelow();
        ASSERT_EQ(below.size(), depths.size());
        if (x == 1 && z % 4 == 0 && z < c.rows - 5) {
          EXPECT_EQ(static_cast<int>(below.size()), grid->maxDepth() - node.depthLevel);
        }
        for (size_t k = 0; k < below.size(); ++k) {
          EXPECT_EQ(static_cast<int>(depths[k]), node.depthLevel + 1 + static_cast<int>(k));
          const Engine::GameObject* cube = below[k].Get();
          ASSERT_NE(cube, nullptr);
          EXPECT_TRUE(cube->activeInHierarchy());
          EXPECT_EQ(cube->transform().position(), node.CubePosition(depths[k]));
          EXPECT_TRUE(listed.insert(cube).second) << "a cube listed by two cells";
        }
      }
    }
  }
  EXPECT_EQ(fixture.world.log().Count(Engine::LogSeverity::Warning), 0u);
  EXPECT_EQ(fixture.world.log().Count(Engine::LogSeverity::Error), 0u);
}

TEST(GridManagerTest, ThePoolsGoWithTheirGrid) {
  SmallGrid fixture(3, 12, 10);
  GridManager& grid = fixture.Build();
  const size_t withGrid = fixture.world.ObjectCount();
  // Seven pools of 10 cubes alone make 70 objects; surface cubes and holders come on top.
  ASSERT_GT(withGrid, 7u * 10u);
  fixture.world.Destroy(&grid.gameObject());
  fixture.world.Step();
  // The count can only reach zero if pools, parked templates and bands all go down with the grid
  // object.
  EXPECT_EQ(fixture.world.ObjectCount(), 0u);
  EXPECT_EQ(fixture.world.Service<Engine::PoolManager>().PoolCount(), 0u);
  EXPECT_FALSE(fixture.settings->poolParent.IsAlive());
}

TEST(GridManagerTest, RegistersOnTheInterfaceBusWhileItExists) {
  SmallGrid fixture(3, 12, 5);
  EXPECT_EQ(Orlimo::InterfaceBus<GridManager>::Get(), nullptr);
  GridManager& grid = fixture.Build();
  EXPECT_EQ(Orlimo::InterfaceBus<GridManager>::Get(), &grid);
  // DestroyImmediate runs OnDestroyed at once, so the bus can be checked without a Step.
  fixture.world.DestroyImmediate(&grid.gameObject());
  EXPECT_EQ(Orlimo::InterfaceBus<GridManager>::GetEntryCount(), 0);
}

// The manager still exists as an object when its grid is unbuilt, so its queries have to cope with
// an empty matrix: a position gives null and the neighbour list is empty.
TEST(GridManagerTest, TooFewDepthColoursLeaveTheGridUnbuiltWithAnError) {
  SmallGrid fixture(3, 12, 5);
  fixture.settings->SetDepthColors(GridTest::TestDepthColors(6));  // maxDepth 6 needs 7
  GridManager& grid = fixture.Build();
  EXPECT_FALSE(grid.IsBuilt());
  EXPECT_EQ(grid.GetGridFromWorldPosition({0, 0, 0}), nullptr);
  EXPECT_TRUE(grid.GetAdjacentNeighboursOnly(nullptr).size() == 0);
  EXPECT_TRUE(fixture.world.log().Contains(Engine::LogSeverity::Error, "depth colours"));
}

TEST(GridManagerTest, WorldPositionsMapToTheCellUnderThemClampedIntoTheGrid) {
  SmallGrid fixture(7, 30, 5);
  GridManager& grid = fixture.Build();
  struct Case {
    glm::vec3 position;
    int x, z;
  };
  // Cells are 0.2 wide and centred, so the border is 0.1 from a centre. Offsets of 0.09 stay and
  // 0.11 cross: (0.71 + 0.1) / 0.2 = 4.05 is column 4, (0.49 + 0.1) / 0.2 = 2.95 is column 2. The
  // points keep off the border itself, where float rounding would decide. The last case exceeds
  // the int range, so it relies on clamping before the conversion.
  const Case cases[] = {
      {{-2.5f, 0.0f, 0.0f}, 0, 0},          // centre of the first cell
      {{-2.5f + 0.6f, 5.0f, 2.0f}, 3, 10},  // y is ignored
      {{-2.5f + 0.6f + 0.09f, 0, 2.09f}, 3, 10},
      {{-2.5f + 0.6f + 0.11f, 0, 2.11f}, 4, 11},  // past the half-cell line
      {{-2.5f + 0.6f - 0.11f, 0, 1.89f}, 2, 9},
      {{-40.0f, 0, 1.0f}, 0, 5},   // left of the grid
      {{40.0f, 0, 1.0f}, 6, 5},    // right of it
      {{0.0f, 0, -3.0f}, 6, 0},    // negative z (and x = 0 is beyond the 7 columns)
      {{-1.9f, 0, 500.0f}, 3, 29}, // beyond the far end
      {{-2.5f, 0, 1e30f}, 0, 29},
  };
  for (const Case& c : cases) {
    GridNode* node = grid.GetGridFromWorldPosition(c.position);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->x, c.x) << c.position.x << ", " << c.position.z;
    EXPECT_EQ(node->z, c.z) << c.position.x << ", " << c.position.z;
  }
}

TEST(GridManagerTest, NeighbourQueriesListExistingCellsInTheirOrder) {
  SmallGrid fixture(7, 30, 5);
  GridManager& grid = fixture.Build();
  // Takes either result type, as both can be iterated, and reduces the nodes to index pairs so
  // that their order is compared too.
  auto cells = [](auto&& nodes) {
    std::vector<std::pair<int, int>> out;
    for (GridNode* n : nodes) out.emplace_back(n->x, n->z);
    return out;
  };
  using Cells = std::vector<std::pair<int, int>>;
  EXPECT_EQ(cells(grid.GetAdjacentNeighboursOnly(grid.GetNode(3, 10))), (Cells{{2, 10}, {4, 10}, {3, 9}, {3, 11}}));
  EXPECT_EQ(cells(grid.GetAdjacentNeighboursOnly(grid.GetNode(0, 0))), (Cells{{1, 0}, {0, 1}}));
  EXPECT_EQ(cells(grid.GetAdjacentNeighboursOnly(grid.GetNode(6, 29))), (Cells{{5, 29}, {6, 28}}));
  EXPECT_EQ(cells(grid.GetAdjacentNeighboursOnly(nullptr)), Cells{});

  // Rows are the outer loop: all of z = 9 comes first, then z = 10 without the centre, then z =
  // 11.
  EXPECT_EQ(cells(grid.GetAllNeighboursWithInDistance(grid.GetNode(3, 10), 1)),
            (Cells{{2, 9}, {3, 9}, {4, 9}, {2, 10}, {4, 10}, {2, 11}, {3, 11}, {4, 11}}));
  EXPECT_EQ(cells(grid.GetAllNeighboursWithInDistance(grid.GetNode(0, 0), 2)),
            (Cells{{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
  // A 7 by 7 square less its centre; around column 3 it just fits the 7 columns.
  EXPECT_EQ(grid.GetAllNeighboursWithInDistance(grid.GetNode(3, 10), 3).size(), 48u);
  // A huge distance walks only the grid: every other cell once.
  EXPECT_EQ(grid.GetAllNeighboursWithInDistance(grid.GetNode(3, 10), 1 << 30).size(), 7u * 30u - 1u);
  EXPECT_TRUE(grid.GetAllNeighboursWithInDistance(grid.GetNode(3, 10), 0).empty());
  EXPECT_TRUE(grid.GetAllNeighboursWithInDistance(nullptr, 2).empty());
}

// A ball's buffer, kept from frame to frame while the ball grows and moves: its first query gives
// it room for the sizes a ball reaches, and each query lists what a fresh list would.
TEST(GridManagerTest, AKeptNeighbourBufferIsRefilledInPlaceAsTheBallGrows) {
  SmallGrid fixture(7, 30, 5);
  GridManager& grid = fixture.Build();
  std::vector<GridNode*> kept;
  grid.GetAllNeighboursWithInDistance(grid.GetNode(3, 15), 1, kept);
  const GridNode* const* room = kept.data();
  for (int distance = 1; distance <= GridManager::NeighbourRoomDistance; ++distance) {
    for (const auto& [x, z] : {std::pair{3, 15}, std::pair{0, 0}, std::pair{6, 29}, std::pair{1, 20}}) {
      grid.GetAllNeighboursWithInDistance(grid.GetNode(x, z), distance, kept);
      EXPECT_EQ(kept, grid.GetAllNeighboursWithInDistance(grid.GetNode(x, z), distance)) << distance << " at " << x << ", " << z;
      EXPECT_EQ(kept.data(), room) << "grew at distance " << distance;
    }
  }
  grid.GetAllNeighboursWithInDistance(nullptr, 2, kept);
  EXPECT_TRUE(kept.empty());
}

TEST(GridManagerTest, ValidIndicesAreInsideTheBuiltGrid) {
  SmallGrid fixture(7, 30, 5);
  GridManager& grid = fixture.Build();
  // Two opposite corners, then one step outside each of the four sides.
  const struct {
    int x, z;
    bool valid;
  } cases[] = {{0, 0, true}, {6, 29, true}, {7, 0, false}, {0, 30, false}, {-1, 3, false}, {3, -1, false}};
  for (const auto& c : cases) EXPECT_EQ(grid.IsValidGridIndex(c.x, c.z), c.valid) << c.x << ", " << c.z;
}

TEST(GridManagerTest, ClearGridDestroysEveryTopCubeAndDrawsNoSurface) {
  SmallGrid fixture(3, 12, 5);
  GridManager& grid = fixture.Build();
  grid.GetNode(1, 3)->ChangeDepth(2);
  Engine::Handle<Engine::GameObject> dug = grid.GetNode(1, 3)->nodeObject;
  ASSERT_TRUE(dug.IsAlive());
  ASSERT_EQ(GridTest::Drawn(grid).cubes.size(), 3u * 12u - 1u);
  grid.ClearGrid();
  fixture.world.Step();
  EXPECT_FALSE(dug.IsAlive());
  for (int z = 0; z < 12; ++z) {
    for (int x = 0; x < 3; ++x) EXPECT_FALSE(grid.GetNode(x, z)->nodeObject.IsAlive());
  }
  EXPECT_TRUE(GridTest::Drawn(grid).cubes.empty());
}

// Two levels whose base is the grid, loaded one after the other by the object-template loader
// (the previous level goes at the end of the frame in which the next one is built).
class GridAcrossLevelsTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the guard spans the life of the
  // content world. The world reference must follow content, which it is taken from.
  Orlimo::LevelTests::StaticStateGuard guard;
  Orlimo::LevelTests::ContentWorld content;
  Engine::World& world = content.world;

  GridAcrossLevelsTest() {
    RegisterGridTemplates(world.Service<Engine::TemplateRegistry>());
    RegisterGridAssetTypes(content.assets->Types());
    // Seven colours match depths 0 to 6, and 24 rows make two full bands.
    content.Write("modules/GridSettings", R"({"type": "GridSettings", "gridAmountX": 5, "gridAmountZ": 24,
        "numberOfPooledObjects": 20,
        "depthColors": ["#FFFFFF", "#EEEEEE", "#DDDDDD", "#CCCCCC", "#BBBBBB", "#AAAAAA", "#999999"]})");
    // Both levels use the same grid template, so their pools carry equal names and would clash if
    // they stood side by side.
    for (int i = 0; i < 2; ++i) {
      content.Write("levels/Level" + std::to_string(i), R"({"type": "LevelLayout", "base": {"template": "GridManager"}})");
    }
    content.Write("modules/LevelServiceLocator", R"({"type": "LevelServiceLocator"})");
    content.Write("modules/ProgressionManager", R"({"type": "ProgressionManager"})");
    content.Write("modules/PrefabLevelDatabase",
                  R"({"type": "PrefabLevelDatabase", "levels": [{"prefab": "levels/Level0"}, {"prefab": "levels/Level1"}]})");
    content.Write("modules/PrefabLevelLoader", R"({"type": "PrefabLevelLoader"})");
    content.WriteRegistry({"modules/GridSettings", "modules/LevelServiceLocator", "modules/ProgressionManager",
                           "modules/PrefabLevelDatabase", "modules/PrefabLevelLoader"});
    Orlimo::Bootstrapper::Bootstrap();
    world.CreateScene("Game");
  }

  GridManager* LevelGrid() {
    Engine::GameObject* level = Orlimo::PrefabLevelLoader::Instance().CurrentLevelRuntime().Get();
    return level ? level->GetComponentInChildren<GridManager>() : nullptr;
  }
  size_t PoolWarnings() { return content.Count(Engine::LogSeverity::Warning, "PoolManager"); }
};

TEST_F(GridAcrossLevelsTest, TheNextLevelsGridTakesTheLastOnesPoolsOverAndNothingElseOfItRemains) {
  auto& loader = Orlimo::PrefabLevelLoader::Instance();
  loader.LoadFirstLevel();
  world.Step();
  GridManager* first = LevelGrid();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->IsBuilt());
  const size_t objectsOfOneLevel = world.ObjectCount();
  first->GetNode(2, 5)->ChangeDepth(3);  // cubes of the first level's pools on show
  const Engine::Handle<GridManager> firstGrid(first);
  const Engine::Handle<Engine::ObjectPool> firstPool = GridSettings::Instance().gridDepthPools[4];

  loader.LoadNextLevel();
  EXPECT_EQ(PoolWarnings(), 0u) << "the second level's pools clash with the first's";
  EXPECT_NE(Orlimo::InterfaceBus<GridManager>::Get(), firstGrid.Get()) << "the emptied grid answers no look-up";
  EXPECT_EQ(Orlimo::InterfaceBus<GridManager>::GetEntryCount(), 1);
  world.Step();
  ASSERT_EQ(loader.CurrentLevelIndex(), 1);
  EXPECT_FALSE(firstGrid.IsAlive());
  ASSERT_TRUE(firstPool.IsAlive()) << "the pools went over to the next level's grid";
  EXPECT_EQ(world.ObjectCount(), objectsOfOneLevel) << "something of the first level outlived it";

  GridManager* second = LevelGrid();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Orlimo::InterfaceBus<GridManager>::Get(), second);
  EXPECT_EQ(second->DepthPool(4), firstPool.Get());
  EXPECT_EQ(second->GetNode(2, 5)->depthLevel, 0);
  auto& pools = world.Service<Engine::PoolManager>();
  EXPECT_EQ(pools.PoolCount(), 7u);
  for (int d = 0; d <= second->maxDepth(); ++d) {
    Engine::ObjectPool* pool = second->DepthPool(d);
    ASSERT_NE(pool, nullptr) << d;
    EXPECT_EQ(pools.Find(pool->templateName()), pool) << d;
    EXPECT_TRUE(pool->transform().IsChildOf(second->transform())) << d;
  }
  GridNode& node = *second->GetNode(2, 5);
  node.ChangeDepth(3);
  ASSERT_TRUE(node.nodeObject.IsAlive());
  EXPECT_TRUE(second->DepthPool(3)->IsLive(*node.nodeObject));
  ASSERT_EQ(node.visualObjectsBelow().size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const Engine::GameObject* cube = node.visualObjectsBelow()[k].Get();
    ASSERT_NE(cube, nullptr);
    EXPECT_TRUE(second->DepthPool(node.depthObjectsBelow()[k])->IsLive(*cube)) << k;
  }
  EXPECT_EQ(content.Count(Engine::LogSeverity::Warning), 0u);
  EXPECT_EQ(content.Count(Engine::LogSeverity::Error), 0u);
}

}  // namespace
}  // namespace Zephlark::Game
