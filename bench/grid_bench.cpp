// The block grid at its default size, from the project's content: building it (25,000 cells, whose
// surface cubes the grid draws itself, and 7 depth pools of 1,000 preloaded cubes) with its time,
// peak heap and the objects it made, building it
// ahead step by step and handing it to a level's grid, and one
// modification of size 3 and power 6 (a 7 x 7 square) on fresh ground and on ground already dug.
// allocs_per_modify counts heap allocations once the pools' cubes have all been spawned once.
#define PLINKOROLL_COUNT_ALLOCATIONS
#include "alloc_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "framework/core/static_state.h"

#include "game/grid/grid_asset_types.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_modifier.h"
#include "game/grid/grid_node.h"
#include "game/grid/grid_settings.h"
#include "game/grid/grid_templates.h"
#include "game/grid/grid_warm_up.h"

namespace {

using namespace Engine;
using namespace Zephlark::Game;

// A world with the grid's templates and the content's GridSettings registered as the instance.
struct GridWorld {
  std::unique_ptr<World> world = std::make_unique<World>();
  GridSettings* settings = nullptr;

  GridWorld() {
    Zephlark::Orlimo::ResetStaticState();
    RegisterGridTemplates(world->Service<TemplateRegistry>());
    RegisterGridAssetTypes(world->assets().Types());
    settings = world->assets().Load<GridSettings>("modules/GridSettings");
    settings->Bootstrap();
  }
  ~GridWorld() {
    world.reset();
    Zephlark::Orlimo::ResetStaticState();
  }
  GridManager& Build() {
    GameObject* go = world->Service<TemplateRegistry>().Instantiate(*world, GridTemplateNames::Grid, nullptr);
    return *go->GetComponent<GridManager>();
  }
};

void BM_BuildDefaultGrid(benchmark::State& state) {
  size_t peak = 0;
  size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = std::make_unique<GridWorld>();
    bench::ResetPeak();
    const size_t before = bench::g_alloc.liveBytes;
    state.ResumeTiming();
    GridManager& manager = grid->Build();
    state.PauseTiming();
    peak = bench::g_alloc.peakBytes - before;
    objects = grid->world->ObjectCount();
    if (!manager.IsBuilt()) state.SkipWithError("the grid was not built");
    grid.reset();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = double(peak) / (1024.0 * 1024.0);
  state.counters["objects"] = double(objects);
}
BENCHMARK(BM_BuildDefaultGrid)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same grid built ahead the way the splash screen builds it, a warm-up step a frame at the
// warm-up's default budget, then taken over by a level's grid as the first level's load does. Each
// iteration is one whole warm-up; step_max_ms is its worst step, steps how many it took and
// takeover_ms what the level's grid then costs (on the frame that builds the first level).
void BM_WarmUpDefaultGrid(benchmark::State& state) {
  double stepMax = 0.0, takeOver = 0.0;
  int steps = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = std::make_unique<GridWorld>();
    state.ResumeTiming();
    GameObject* go = grid->world->Service<TemplateRegistry>().Instantiate(*grid->world, GridTemplateNames::WarmUp, nullptr);
    GridManager& warm = *go->GetComponent<GridWarmUp>()->grid;
    steps = 0;
    while (!warm.IsBuilt()) {
      const Clock::time_point start = Clock::now();
      warm.BuildStep(GridWarmUp::DefaultCubesPerFrame);
      stepMax = std::max(stepMax, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      ++steps;
    }
    const Clock::time_point start = Clock::now();
    GridManager& level = grid->Build();
    takeOver = std::max(takeOver, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    state.PauseTiming();
    if (!level.IsBuilt() || warm.HasCells()) state.SkipWithError("the level's grid did not take the warm-up over");
    grid.reset();
    state.ResumeTiming();
  }
  state.counters["step_max_ms"] = stepMax;
  state.counters["steps"] = steps;
  state.counters["takeover_ms"] = takeOver;
}
BENCHMARK(BM_WarmUpDefaultGrid)->Unit(benchmark::kMillisecond)->Iterations(10);

constexpr int kSize = 3;
constexpr int kPower = 6;
constexpr int kRowsPerModification = 2 * kSize + 1;

glm::vec3 CentreOfRow(const GridManager& grid, int z) { return {grid.startPosX() + grid.nodeSize() * 12, 0.0f, grid.nodeSize() * z}; }

// Each iteration digs a fresh 7 x 7 square further along the track, then ends the frame outside
// the timing. The first pass along the grid warms the pools.
void BM_ModifyGridFreshGround(benchmark::State& state) {
  GridWorld grid;
  GridManager* manager = &grid.Build();
  GridModifier& modifier = grid.world->CreateGameObject("Ball").AddComponent<GridModifier>();
  const int lastCentre = manager->gridAmountZ() - grid.settings->numberOfStaticNodesOnEnd - kSize - 1;
  int z = kSize;
  bool warm = false;
  size_t allocations = 0;
  int64_t warmModifications = 0;
  for (auto _ : state) {
    const size_t before = bench::g_alloc.allocations;
    modifier.ModifyGrid(CentreOfRow(*manager, z), kSize, kPower);
    if (warm) {
      allocations += bench::g_alloc.allocations - before;
      ++warmModifications;
    }
    state.PauseTiming();
    grid.world->Step();
    z += kRowsPerModification;
    if (z > lastCentre) {
      // Fresh ground again: a new grid (the pools rebuilt with it, so warm from now on).
      grid.world->DestroyImmediate(&manager->gameObject());
      manager = &grid.Build();
      z = kSize;
      warm = true;
    }
    state.ResumeTiming();
  }
  state.counters["allocs_per_modify"] = warmModifications ? double(allocations) / double(warmModifications) : -1.0;
}
BENCHMARK(BM_ModifyGridFreshGround)->Unit(benchmark::kMicrosecond);

// The same square pressed again: every cell is deep enough and every wall shown, so nothing breaks.
void BM_ModifyGridDugGround(benchmark::State& state) {
  GridWorld grid;
  GridManager& manager = grid.Build();
  GridModifier& modifier = grid.world->CreateGameObject("Ball").AddComponent<GridModifier>();
  const glm::vec3 at = CentreOfRow(manager, 100);
  modifier.ModifyGrid(at, kSize, kPower);
  grid.world->Step();
  const size_t before = bench::g_alloc.allocations;
  for (auto _ : state) modifier.ModifyGrid(at, kSize, kPower);
  state.counters["allocs_per_modify"] = double(bench::g_alloc.allocations - before) / double(state.iterations());
}
BENCHMARK(BM_ModifyGridDugGround)->Unit(benchmark::kMicrosecond);

}  // namespace
