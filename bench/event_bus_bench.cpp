// The cost of one event emission with logging off, to 1, 10 and 100 listeners, and the number of
// allocations it makes (none expected: events are emitted on the frame path).
//
//   cmake --preset release && cmake --build --preset release -j8 && build/release/bench/event_bus_bench

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#define PLINKOROLL_COUNT_ALLOCATIONS
#include "alloc_counter.h"

#include "engine/core/world.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"

namespace {

using namespace Zephlark::Orlimo;

struct Listener {
  int sum = 0;
  void OnLevelStart(EventSender, const LevelStartEvent& e) { sum += e.LevelIndex; }
};

// Same handler as the plain struct, so the two benchmarks differ in the kind of receiver and not
// in the work done per call.
struct ComponentListener : Engine::Behaviour {
  int sum = 0;
  void OnLevelStart(EventSender, const LevelStartEvent& e) { sum += e.LevelIndex; }
};

void BM_EmitToPlainReceivers(benchmark::State& state) {
  ResetStaticState();
  Engine::World world;
  EventBusConfigModule config;
  config.logEmit = false;
  config.Bootstrap();
  // Sized once and never grown: each listener's address is bound below, and a reallocation would
  // leave those pointers dangling.
  std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
  for (Listener& l : listeners) {
    EventBus<LevelStartEvent>::AddListener(EventListener<LevelStartEvent>::Of<&Listener::OnLevelStart>(&l));
  }
  // One emission before the count is read, so whatever only the first one allocates stays out of
  // the figure.
  EventBus<LevelStartEvent>::Emit(nullptr, LevelStartEvent(1, 1));

  const size_t before = bench::g_alloc.allocations;
  int level = 0;
  for (auto _ : state) {
    // The mask cycles the first argument through 0 to 7; the ninth emission passes 0 again.
    EventBus<LevelStartEvent>::Emit(&config, LevelStartEvent(level++ & 7, 0));
  }
  // Both sides become double before dividing: 5 allocations over 1,000 emissions give 0.005, where
  // integer division would give 0.
  state.counters["allocs_per_emit"] =
      benchmark::Counter(static_cast<double>(bench::g_alloc.allocations - before) / static_cast<double>(state.iterations()));
  benchmark::DoNotOptimize(listeners.front().sum);
  // Runs while the listeners bound through the static bus calls are still alive, as they are
  // locals of this function.
  ResetStaticState();
}
BENCHMARK(BM_EmitToPlainReceivers)->Arg(1)->Arg(10)->Arg(100);

// Components as receivers: each call also checks that the component is still alive.
void BM_EmitToComponents(benchmark::State& state) {
  ResetStaticState();
  Engine::World world;
  EventBusConfigModule config;
  config.logEmit = false;
  config.Bootstrap();
  std::vector<ComponentListener*> listeners;
  for (int i = 0; i < state.range(0); ++i) {
    auto& c = world.CreateGameObject("listener").AddComponent<ComponentListener>();
    // This vector may grow, since the listener is bound to the component's own address and not to
    // a slot here.
    listeners.push_back(&c);
    EventBus<LevelStartEvent>::AddListener(EventListener<LevelStartEvent>::Of<&ComponentListener::OnLevelStart>(&c));
  }
  EventBus<LevelStartEvent>::Emit(nullptr, LevelStartEvent(1, 1));

  const size_t before = bench::g_alloc.allocations;
  int level = 0;
  for (auto _ : state) {
    EventBus<LevelStartEvent>::Emit(&config, LevelStartEvent(level++ & 7, 0));
  }
  state.counters["allocs_per_emit"] =
      benchmark::Counter(static_cast<double>(bench::g_alloc.allocations - before) / static_cast<double>(state.iterations()));
  benchmark::DoNotOptimize(listeners.front()->sum);
  ResetStaticState();
}
// Every count must be at least 1, because front() is read after the loop.
BENCHMARK(BM_EmitToComponents)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
