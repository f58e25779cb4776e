// Emission with logging off must not allocate: the frame path emits events every frame. This file
// replaces the global allocation functions of the test program to count allocations.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/world.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"

namespace {
size_t g_allocations = 0;
}

// Every plain form, so that whatever is allocated here is also freed here.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace Zephlark::Orlimo {
namespace {

struct Counter {
  int heard = 0;
  void OnLevelStart(EventSender, const LevelStartEvent&) { ++heard; }
  void OnSignal(const FinishPassedEvent&) { ++heard; }
};

TEST(EventBusAllocation, EmissionWithLoggingOffAllocatesNothing) {
  ResetStaticState();
  {
    Engine::World world;
    EventBusConfigModule config;
    config.logEmit = false;
    config.Bootstrap();
    Counter counters[10];
    for (Counter& c : counters) {
      EventBus<LevelStartEvent>::AddListener(EventListener<LevelStartEvent>::Of<&Counter::OnLevelStart>(&c));
      EventBus<FinishPassedEvent>::AddListener(EventListener<FinishPassedEvent>::Of<&Counter::OnSignal>(&c));
    }
    EventBus<LevelStartEvent>::Emit(nullptr, LevelStartEvent(0, 0));  // first use of the type names
    EventBus<FinishPassedEvent>::Emit(nullptr, FinishPassedEvent{});

    const size_t before = g_allocations;
    for (int i = 0; i < 100; ++i) {
      EventBus<LevelStartEvent>::Emit(nullptr, LevelStartEvent(i, i));
      EventBus<FinishPassedEvent>::Emit(nullptr, FinishPassedEvent{});
    }
    EXPECT_EQ(g_allocations - before, 0u);
    EXPECT_EQ(counters[0].heard, 202);

    config.logEmit = true;  // the counter sees allocations when there are some
    const size_t logged = g_allocations;
    EventBus<FinishPassedEvent>::Emit(nullptr, FinishPassedEvent{});
    EXPECT_GT(g_allocations, logged);
  }
  ResetStaticState();
}

}  // namespace
}  // namespace Zephlark::Orlimo
