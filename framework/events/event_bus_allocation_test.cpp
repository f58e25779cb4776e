// Emission with logging off must not allocate: the frame path emits events every frame. This file
// replaces the global allocation functions of the test program to count allocations.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/world.h"
#include "engine/standins/callback_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"
#include "framework/flow/menu.h"
#include "framework/flow/menu_manager.h"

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

// Lists that get their room while a level loads take the listeners that join in the middle of
// play (a screen's button binding as it opens, a shop button waking) without growing.
TEST(ListenerListAllocation, ListsGivenRoomTakeLateListenersWithoutAllocating) {
  ResetStaticState();
  {
    Engine::World world;
    EventBusConfigModule config;
    config.Bootstrap();
    Counter counters[4];
    // Without room a list grows: the counter sees it.
    Engine::CallbackList<int> roomless;
    size_t before = g_allocations;
    roomless.Add([](int) {});
    EXPECT_GT(g_allocations, before);

    EventBus<LevelStartEvent>::ReserveListeners(4);
    Engine::CallbackList<int> callbacks;
    callbacks.Reserve(3);
    Engine::UiEvent<> click;
    click.Reserve(2);
    int sum = 0, clicks = 0;
    before = g_allocations;
    for (Counter& c : counters) {
      EventBus<LevelStartEvent>::AddListener(EventListener<LevelStartEvent>::Of<&Counter::OnLevelStart>(&c));
    }
    for (int i = 0; i < 3; ++i) callbacks.Add([&sum](int v) { sum += v; });
    click.AddListener([&clicks] { ++clicks; });
    click.AddListener([&clicks] { clicks += 10; });
    EXPECT_EQ(g_allocations - before, 0u);

    EXPECT_EQ(EventBus<LevelStartEvent>::GetListenerCount(), 4);
    callbacks.Invoke(2);
    click.Invoke();
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(clicks, 11);
  }
  ResetStaticState();
}

class FadeOutMenu : public Menu<FadeOutMenu> {};

// Its fading group comes with the menu manager, at the level's load: the first close in the
// middle of play takes nothing from the heap.
TEST(MenuAllocation, AFadingMenuClosesForTheFirstTimeWithoutAllocating) {
  ResetStaticState();
  {
    Engine::World world;
    world.CreateScene("Level");
    FadeOutMenu* menu = nullptr;
    {
      Engine::World::BuildScope scope(world);
      Engine::GameObject& go = world.CreateGameObject("Screen");
      go.AddComponent<Engine::Canvas>();
      menu = &go.AddComponent<FadeOutMenu>();
      menu->closeSeconds = 0.25f;
      MenuManager& manager = world.CreateGameObject("Menus").AddComponent<MenuManager>();
      manager.menus.push_back(menu);
    }
    FadeOutMenu::Open();
    world.Step();
    const size_t before = g_allocations;
    FadeOutMenu::Close();
    EXPECT_EQ(g_allocations - before, 0u);
    EXPECT_TRUE(menu->IsClosing());
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_FALSE(menu->IsClosing());
    EXPECT_FALSE(menu->gameObject().activeSelf());
  }
  ResetStaticState();
}

}  // namespace
}  // namespace Zephlark::Orlimo
