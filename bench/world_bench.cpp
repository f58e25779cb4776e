// The engine core at the game's scale: the grid makes ~32,000 cubes, a level runs ~1,000
// behaviours with every-frame work.
#define PLINKOROLL_COUNT_ALLOCATIONS
#include "alloc_counter.h"

#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

using namespace Engine;

// Both cube behaviours opt out of every frame moment, so they add per-object creation cost but ask
// for no per-frame work.
struct CubeState : Behaviour {
  CubeState() { SetFrameMoments(FrameMoment::None); }
  int depth = 0;
};
struct CubeLook : Behaviour {
  CubeLook() { SetFrameMoments(FrameMoment::None); }
  float colour = 0;
};
struct Spinner : Behaviour {
  float angle = 0;
  void OnFrame() override { angle += 0.01f; }
};

// Times the whole life of a world: construction, a root with `count` cubes of two behaviours each,
// and teardown. The memory figures come from the last iteration, since `peak` is overwritten each
// time round.
void CreateAndDestroyGrid(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  size_t peak = 0;
  for (auto _ : state) {
    World world;
    bench::ResetPeak();
    size_t before = bench::g_alloc.liveBytes;
    World::BuildScope* scope = new World::BuildScope(world);
    GameObject& root = world.CreateGameObject("Grid");
    {
      for (int i = 0; i < count; ++i) {
        GameObject& cube = world.CreateGameObject("Cube", &root.transform());
        // Lays the cubes out 40 to a row: i = 85 lands at x = 5, z = 2.
        cube.transform().SetLocalPosition({float(i % 40), 0, float(i / 40)});
        cube.AddComponent<CubeState>();
        cube.AddComponent<CubeLook>();
      }
    }
    // The scope lives on the heap so it can end here, before the peak is read, which puts whatever
    // ending it allocates inside the measurement.
    delete scope;
    peak = bench::g_alloc.peakBytes - before;
    world.DestroyImmediate(&root);
    benchmark::DoNotOptimize(world.ObjectCount());
  }
  state.counters["peak_MB"] = double(peak) / (1024.0 * 1024.0);
  state.counters["bytes_per_object"] = double(peak) / count;
}
BENCHMARK(CreateAndDestroyGrid)->Arg(32000)->Unit(benchmark::kMillisecond);

void FrameDispatch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  World world;
  for (int i = 0; i < count; ++i) world.CreateGameObject("Spinner").AddComponent<Spinner>();
  world.StepFrames(3);  // past the first-frame calls, lists settled
  size_t allocsBefore = bench::g_alloc.allocations;
  int64_t frames = 0;
  for (auto _ : state) {
    world.Step();
    ++frames;
  }
  // An inverted rate is elapsed time divided by the count: 1,000 behaviours stepped in 50
  // microseconds give 50 ns.
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(double(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = double(bench::g_alloc.allocations - allocsBefore) / double(frames);
}
BENCHMARK(FrameDispatch)->Arg(1000);

}  // namespace
