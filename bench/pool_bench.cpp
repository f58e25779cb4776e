// Spawning and returning pooled cubes, as the grid does while a ball digs: 32,000 cubes spawned
// from a preloaded pool and returned, and the same with a pool a thirtieth that size recycling
// its oldest cubes. The allocs_per_cube counter counts every heap allocation in the loop (the
// pool's and the engine core's activation work together).

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/pool/pool_manager.h"
#include "engine/standins/mesh_renderer.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Engine;

constexpr int kCubes = 32000;

PoolDef CubePool(int preload, int capacity) {
  PoolDef def;
  def.templateName = "GridCube";
  def.preloadCount = preload;
  def.capacity = capacity;
  auto material = std::make_shared<Material>("Depth", Color(0.9f, 0.4f, 0.2f));
  def.factory = [material](World& world, Transform* parent) -> GameObject& {
    GameObject& go = world.CreateGameObject("cube", parent);
    go.transform().SetLocalScale(glm::vec3(0.2f));
    go.AddComponent<MeshRenderer>(MeshKind::Cube, material);
    return go;
  };
  return def;
}

void BM_SpawnAndReturn32000Cubes(benchmark::State& state) {
  World world;
  ObjectPool& pool = world.Service<PoolManager>().CreatePool(CubePool(kCubes, kCubes));
  GameObject& grid = world.CreateGameObject("grid");
  std::vector<GameObject*> live;
  live.reserve(kCubes);
  // One pass first, so the loop measures the steady state: every cube already sits under the grid
  // (the first pass moves each one out of the pool's holder; BM_FirstSpawn measures that).
  for (int i = 0; i < kCubes; ++i) live.push_back(pool.Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0), &grid.transform()));
  for (GameObject* go : live) pool.Return(*go);
  live.clear();
  int64_t allocations = 0;
  for (auto _ : state) {
    int64_t before = g_allocations.load(std::memory_order_relaxed);
    for (int i = 0; i < kCubes; ++i) {
      live.push_back(pool.Spawn({0.2f * (i % 25), -0.2f, 0.2f * (i / 25)}, glm::quat(1, 0, 0, 0), &grid.transform()));
    }
    for (GameObject* go : live) pool.Return(*go);
    live.clear();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  state.SetItemsProcessed(state.iterations() * kCubes);
  state.counters["allocs_per_cube"] = benchmark::Counter(static_cast<double>(allocations) / (state.iterations() * kCubes));
}
BENCHMARK(BM_SpawnAndReturn32000Cubes)->Unit(benchmark::kMillisecond);

void BM_Spawn32000CubesRecycling(benchmark::State& state) {
  World world;
  ObjectPool& pool = world.Service<PoolManager>().CreatePool(CubePool(1000, 1000));
  GameObject& grid = world.CreateGameObject("grid");
  int64_t allocations = 0;
  for (auto _ : state) {
    int64_t before = g_allocations.load(std::memory_order_relaxed);
    for (int i = 0; i < kCubes; ++i) pool.Spawn({0.2f * (i % 25), -0.4f, 0.2f * (i / 25)}, glm::quat(1, 0, 0, 0), &grid.transform());
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  state.SetItemsProcessed(state.iterations() * kCubes);
  state.counters["allocs_per_cube"] = benchmark::Counter(static_cast<double>(allocations) / (state.iterations() * kCubes));
}
BENCHMARK(BM_Spawn32000CubesRecycling)->Unit(benchmark::kMillisecond);

// The first spawn of each preloaded cube re-parents it from the pool's holder to the grid.
void BM_FirstSpawnOf32000PreloadedCubes(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    ObjectPool& pool = world->Service<PoolManager>().CreatePool(CubePool(kCubes, kCubes));
    GameObject& grid = world->CreateGameObject("grid");
    state.ResumeTiming();
    for (int i = 0; i < kCubes; ++i) pool.Spawn({0.2f * (i % 25), -0.2f, 0.2f * (i / 25)}, glm::quat(1, 0, 0, 0), &grid.transform());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCubes);
}
BENCHMARK(BM_FirstSpawnOf32000PreloadedCubes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same activation work with no pool: what the engine core itself costs (and allocates) to
// activate, place and deactivate 32,000 cubes. The pool's own share is the difference.
void BM_CoreActivateAndDeactivate32000Cubes(benchmark::State& state) {
  World world;
  GameObject& grid = world.CreateGameObject("grid");
  std::vector<GameObject*> cubes;
  for (int i = 0; i < kCubes; ++i) {
    GameObject& go = world.CreateGameObject("cube", &grid.transform());
    go.AddComponent<MeshRenderer>(MeshKind::Cube);
    go.SetActive(false);
    cubes.push_back(&go);
  }
  int64_t allocations = 0;
  for (auto _ : state) {
    int64_t before = g_allocations.load(std::memory_order_relaxed);
    int i = 0;
    for (GameObject* go : cubes) {
      go->transform().SetPositionAndRotation({0.2f * (i % 25), -0.2f, 0.2f * (i / 25)}, glm::quat(1, 0, 0, 0));
      go->SetActive(true);
      ++i;
    }
    for (GameObject* go : cubes) go->SetActive(false);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  state.SetItemsProcessed(state.iterations() * kCubes);
  state.counters["allocs_per_cube"] = benchmark::Counter(static_cast<double>(allocations) / (state.iterations() * kCubes));
}
BENCHMARK(BM_CoreActivateAndDeactivate32000Cubes)->Unit(benchmark::kMillisecond);

}  // namespace
