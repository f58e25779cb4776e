// Thirty seconds of a run, headless, on the default grid from the project's content (25 x 1000
// cells, depth pools of 1,000 cubes): the character from the content's template runs with a
// level-17 ball (power 4) rolling, growing and digging in front of it, its queue trailing and its
// visual following the trench. One variant runs straight on, the other steers with a finger
// dragged left and right on the steering area every frame.
//
// Counters, over the frames after the first second: mean_ms and worst_ms per frame (World::Step),
// allocs_per_frame (heap allocations through operator new per frame), frames_allocating (frames
// with any) and bullet_allocs_per_frame (what the physics library allocates through its own
// allocator, which operator new does not see).
#define PLINKOROLL_COUNT_ALLOCATIONS
#include "alloc_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/bullet_block_cache.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus.h"
#include "framework/events/event_bus_config_module.h"
#include "framework/events/level_flow_events.h"

#include "game/grid/grid_asset_types.h"
#include "game/grid/grid_settings.h"
#include "game/grid/grid_templates.h"
#include "game/grid/throwable_ball.h"
#include "game/runner/player_queue_controller.h"
#include "game/runner/runner_asset_types.h"
#include "game/runner/runner_templates.h"
#include "game/runner/runner_tuning.h"

namespace {

// What Bullet's allocator takes from the heap (its block cache serves the rest).
std::atomic<size_t> g_bulletAllocations{0};
void CountBulletHeapAllocation() { g_bulletAllocations.fetch_add(1, std::memory_order_relaxed); }
const bool g_bulletCounted = (Engine::BulletBlockCache::onHeapAllocation = &CountBulletHeapAllocation, true);

using namespace Engine;
using namespace Zephlark::Game;

constexpr int FramesPerSecond = 60;
constexpr int RunSeconds = 30;
constexpr int BallLevel = 17;

// A level's worth of the runner: content modules, the grid and the character, the ball rolling.
struct RunWorld {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::unique_ptr<Zephlark::Orlimo::EventBusConfigModule> bus = std::make_unique<Zephlark::Orlimo::EventBusConfigModule>();
  GameObject* character = nullptr;
  ThrowableBall* ball = nullptr;

  RunWorld() {
    Zephlark::Orlimo::ResetStaticState();
    bus->logEmit = false;
    bus->Bootstrap();
    world->SetManualFrameTime(1.0f / FramesPerSecond);
    world->Service<Screen>().SetReportedDpi(320.0f);
    auto& templates = world->Service<TemplateRegistry>();
    RegisterGridTemplates(templates);
    RegisterGridAssetTypes(world->assets().Types());
    RegisterRunnerAssetTypes(world->assets().Types());
    world->assets().Load<GridSettings>("modules/GridSettings")->Bootstrap();
    RegisterRunnerTemplatesFromContent(*world);

    templates.Instantiate(*world, GridTemplateNames::Grid, nullptr);
    {
      World::BuildScope scope(*world);
      character = templates.Instantiate(*world, RunnerTemplateNames::Character, nullptr);
      character->transform().SetPosition({0.1f, 0.0f, 1.0f});
    }
    world->Step();
    auto& queue = *character->GetComponent<PlayerQueueController>();
    queue.SetPowerOfList(BallLevel);
    Zephlark::Orlimo::EventBus<Zephlark::Orlimo::LevelStartEvent>::Emit(this, Zephlark::Orlimo::LevelStartEvent(0, 0));
    // Fetched as the shooter does, landing on the spawn point at once.
    ball = queue.Pop();
    ball->InitializeOnMove(100.0f, 0);
    ball->transform().SetParent(character->transform().Find("BallSpawnPos"), true);
    ball->transform().SetLocalPosition(glm::vec3(0.0f));
  }
  ~RunWorld() {
    world.reset();
    Zephlark::Orlimo::ResetStaticState();
  }
};

void RunThirtySeconds(benchmark::State& state, bool steer) {
  double totalMs = 0.0, worstMs = 0.0;
  size_t allocations = 0, framesAllocating = 0, measured = 0, bulletAllocations = 0;
  int finalSize = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<RunWorld>();
    Input& input = run->world->Service<Input>();
    constexpr float Row = 600.0f;
    if (steer) input.QueuePointerDown(0, {360.0f, Row});
    state.ResumeTiming();
    for (int frame = 0; frame < RunSeconds * FramesPerSecond; ++frame) {
      // Left and right by up to 0.4 inch around the press, once every four seconds.
      if (steer) input.QueuePointerMove(0, {360.0f + 128.0f * std::sin(frame * 0.026f), Row});
      const size_t before = bench::g_alloc.allocations;
      const size_t bulletBefore = g_bulletAllocations;
      const auto start = std::chrono::steady_clock::now();
      run->world->Step();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      const size_t made = bench::g_alloc.allocations - before;
      const size_t bulletMade = g_bulletAllocations - bulletBefore;
      if (frame < FramesPerSecond) continue;  // the first second warms the pools and lists
      ++measured;
      totalMs += ms;
      worstMs = std::max(worstMs, ms);
      allocations += made;
      bulletAllocations += bulletMade;
      framesAllocating += made > 0 ? 1 : 0;
    }
    state.PauseTiming();
    finalSize = run->ball->GetCurrentSize();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["mean_ms"] = measured ? totalMs / double(measured) : 0.0;
  state.counters["worst_ms"] = worstMs;
  state.counters["allocs_per_frame"] = measured ? double(allocations) / double(measured) : 0.0;
  state.counters["bullet_allocs_per_frame"] = measured ? double(bulletAllocations) / double(measured) : 0.0;
  state.counters["frames_allocating"] = double(framesAllocating) / double(std::max<int64_t>(state.iterations(), 1));
  state.counters["ball_size"] = finalSize;
}

void BM_RunnerStraight(benchmark::State& state) { RunThirtySeconds(state, false); }
void BM_RunnerSteering(benchmark::State& state) { RunThirtySeconds(state, true); }
BENCHMARK(BM_RunnerStraight)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunnerSteering)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
