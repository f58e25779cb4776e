/*
 * Subscribes receivers to EventBus<LevelStartEvent>, emits events and checks who hears them and in
 * which order. The receivers write to one shared journal, so the order of its entries is the order
 * of calls across them, and their optional callbacks change the bus or emit again in the middle of
 * a delivery. Listener lists and the config registration outlive a test, so the fixture resets
 * them before and after each one.
 */
#include "framework/events/event_bus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "framework/core/static_state.h"
#include "framework/events/level_flow_events.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// A receiver that notes "<tag>:<level index>" for each LevelStartEvent and can act during delivery.
struct Receiver {
  Journal* journal;
  std::string tag;
  // Runs after the journal entry is written, so a receiver's own entry comes before whatever its
  // callback causes. When left empty it is skipped, since calling an empty std::function throws.
  std::function<void()> during;

  void OnLevelStart(EventSender, const LevelStartEvent& e) {
    journal->push_back(tag + ":" + std::to_string(e.LevelIndex));
    if (during) during();
  }
  void OnOther(const LevelStartEvent&) { journal->push_back(tag + ":other"); }
  EventListener<LevelStartEvent> Listener() { return EventListener<LevelStartEvent>::Of<&Receiver::OnLevelStart>(this); }
};

using Bus = EventBus<LevelStartEvent>;

struct StaticStateGuard {
  StaticStateGuard() { ResetStaticState(); }
  ~StaticStateGuard() { ResetStaticState(); }
};

class EventBusTest : public ::testing::Test {
 protected:
  // Declared first, so it is constructed before the world, the config and the receivers and
  // destroyed after them: the closing reset runs once they are gone.
  StaticStateGuard guard;
  Engine::World world;
  EventBusConfigModule config;
  Journal journal;
  Receiver a{&journal, "A", {}}, b{&journal, "B", {}}, c{&journal, "C", {}};

  EventBusTest() {
    // logEmit defaults to true; with it off, the log checks see just the records that a test
    // causes itself.
    config.logEmit = false;
    config.Bootstrap();
  }
  void Emit(int levelIndex) { Bus::Emit(this, LevelStartEvent(levelIndex, 0)); }
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    for (const auto& r : world.log().Records()) lines.push_back(r.text);
    return lines;
  }
};

TEST_F(EventBusTest, DeliversFromTheLastSubscribedToTheFirst) {
  for (Receiver* r : {&a, &b, &c}) Bus::AddListener(r->Listener());
  Emit(1);
  EXPECT_THAT(journal, ElementsAre("C:1", "B:1", "A:1"));
  EXPECT_EQ(Bus::GetListenerCount(), 3);
}

// Each subscription is its own entry: emission 1 reaches A twice, one removal leaves one entry for
// emission 2, and after the second removal emission 3 reaches nobody.
TEST_F(EventBusTest, ListenerSubscribedTwiceHearsTwiceUntilOneRemoval) {
  Bus::AddListener(a.Listener());
  Bus::AddListener(a.Listener());
  Emit(1);
  Bus::RemoveListener(a.Listener());
  Emit(2);
  Bus::RemoveListener(a.Listener());
  Bus::RemoveListener(a.Listener());  // not subscribed any more: nothing happens
  Emit(3);
  EXPECT_THAT(journal, ElementsAre("A:1", "A:1", "A:2"));
  EXPECT_EQ(Bus::GetListenerCount(), 0);
}

TEST_F(EventBusTest, ListenersAreEqualBySameHandlerOnSameReceiver) {
  using L = EventListener<LevelStartEvent>;
  EXPECT_EQ(L::Of<&Receiver::OnLevelStart>(&a), L::Of(&a, &Receiver::OnLevelStart));
  EXPECT_FALSE(L::Of<&Receiver::OnLevelStart>(&a) == L::Of<&Receiver::OnLevelStart>(&b));
  EXPECT_FALSE(L::Of<&Receiver::OnLevelStart>(&a) == L::Of<&Receiver::OnOther>(&a));

  // Both handlers share receiver A, so the removal below has to compare the handler too; matching
  // on the receiver alone could take out OnOther.
  Bus::AddListener(L::Of<&Receiver::OnOther>(&a));
  Bus::AddListener(a.Listener());
  Bus::RemoveListener(L::Of(&a, &Receiver::OnLevelStart));  // rebuilt, not the stored copy
  Emit(1);
  EXPECT_THAT(journal, ElementsAre("A:other"));
}

TEST_F(EventBusTest, FreeFunctionListeners) {
  static int heard = 0;
  heard = 0;
  // The unary plus turns the lambda into a function pointer, so both Of calls get the same address
  // and build equal listeners. A lambda that converts this way cannot capture, which is why heard
  // is static.
  auto count = +[](const LevelStartEvent& e) { heard += e.LevelIndex; };
  Bus::AddListener(EventListener<LevelStartEvent>::Of(count));
  Emit(4);
  Bus::RemoveListener(EventListener<LevelStartEvent>::Of(count));
  Emit(4);
  EXPECT_EQ(heard, 4);
}

TEST_F(EventBusTest, ListenerAddedDuringDeliveryWaitsForTheNextEmission) {
  a.during = [&] {
    // Emission 1 starts with one listener, so B is added but not yet called. Emission 2 finds two,
    // adds nothing, and calls B first as the later subscriber.
    if (Bus::GetListenerCount() == 1) Bus::AddListener(b.Listener());
  };
  Bus::AddListener(a.Listener());
  Emit(1);
  Emit(2);
  EXPECT_THAT(journal, ElementsAre("A:1", "B:2", "A:2"));
}

TEST_F(EventBusTest, ListenerRemovingItselfDoesNotDisturbTheOthers) {
  // B sits between the other two, so removing it in mid-walk shows whether A is still reached
  // exactly once.
  b.during = [&] { Bus::RemoveListener(b.Listener()); };
  for (Receiver* r : {&a, &b, &c}) Bus::AddListener(r->Listener());
  Emit(1);
  Emit(2);
  EXPECT_THAT(journal, ElementsAre("C:1", "B:1", "A:1", "C:2", "A:2"));
  EXPECT_EQ(Bus::GetListenerCount(), 2);
}

TEST_F(EventBusTest, ListenerRemovedBeforeItsTurnIsSkippedAndNobodyHearsTwice) {
  // C removes A, which was subscribed before it and has not been called yet; then resubscribes itself.
  c.during = [&] {
    // The list goes from A, B, C to B, C while C is being called. The walk then calls B, skips A,
    // and does not call C again for its new subscription.
    Bus::RemoveListener(a.Listener());
    Bus::RemoveListener(c.Listener());
    Bus::AddListener(c.Listener());
  };
  for (Receiver* r : {&a, &b, &c}) Bus::AddListener(r->Listener());
  Emit(1);
  EXPECT_THAT(journal, ElementsAre("C:1", "B:1"));
  EXPECT_EQ(Bus::GetListenerCount(), 2);
}

TEST_F(EventBusTest, InnerEmissionCompletesBeforeTheOuterWalkGoesOn) {
  b.during = [&] {
    static bool nested = false;
    if (nested) return;
    // B hears emission 2 as well; without this flag its callback would emit again without end.
    nested = true;
    Bus::RemoveListener(c.Listener());
    // The inner walk delivers 2 to B and A before it returns; the outer one still owes 1 to A,
    // hence A:1 comes last.
    Emit(2);
    nested = false;
  };
  for (Receiver* r : {&a, &b, &c}) Bus::AddListener(r->Listener());
  Emit(1);
  EXPECT_THAT(journal, ElementsAre("C:1", "B:1", "B:2", "A:2", "A:1"));
  EXPECT_EQ(Bus::GetListenerCount(), 2);
}

TEST_F(EventBusTest, ListenerErrorIsLoggedAndDeliveryGoesOn) {
  b.during = [] { throw std::runtime_error("sack slot is missing"); };
  for (Receiver* r : {&a, &b, &c}) Bus::AddListener(r->Listener());
  EXPECT_NO_THROW(Emit(1));
  EXPECT_THAT(journal, ElementsAre("C:1", "B:1", "A:1"));
  ASSERT_EQ(world.log().Records().size(), 1u);
  EXPECT_EQ(world.log().Records()[0].severity, Engine::LogSeverity::Error);
  EXPECT_EQ(world.log().Records()[0].text, "sack slot is missing");
}

TEST_F(EventBusTest, DestroyedComponentReceiverIsNotCalled) {
  struct Listening : Engine::Behaviour {
    int* heard = nullptr;  // outside the component, so a call after its end would still show
    void OnLevelStart(const LevelStartEvent&) { ++*heard; }
  };
  int heard = 0;
  auto& listening = world.CreateGameObject("listening").AddComponent<Listening>();
  listening.heard = &heard;
  // The listener keeps the component's object id besides its address, so a destroyed receiver can
  // be recognised without calling into it.
  Bus::AddListener(EventListener<LevelStartEvent>::Of<&Listening::OnLevelStart>(&listening));
  Emit(1);
  world.DestroyImmediate(&listening.gameObject());  // gone without unsubscribing
  Emit(2);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Bus::GetListenerCount(), 1);  // the bus never drops a listener on its own
}

TEST_F(EventBusTest, LogsEmissionsAndSubscriptionsAsSwitched) {
  config.logEmit = true;
  config.logAddListener = true;
  config.logRemoveListener = true;
  // Arguments are still off here, so no values follow the header line; the same event emitted
  // later lists both.
  Bus::Emit(this, LevelStartEvent(3, 7));
  Bus::AddListener(a.Listener());
  config.logArguments = true;
  EventBus<TutorialCompletedEvent>::Emit(this, TutorialCompletedEvent(3));
  Bus::Emit(this, LevelStartEvent(3, 7));
  Bus::RemoveListener(a.Listener());
  EventBus<TappedToPlayEvent>::Emit(this, TappedToPlayEvent{});
  EXPECT_THAT(LogLines(), ElementsAre("EventBus<LevelStartEvent>: Emitting to 0 listeners\n",
                                      "EventBus<LevelStartEvent>: Adding listener",
                                      "EventBus<TutorialCompletedEvent>: Emitting to 0 listeners\nLevelIndex: 3\n",
                                      "EventBus<LevelStartEvent>: Emitting to 1 listeners\nLevelIndex: 3\nVirtualIndex: 7\n",
                                      "EventBus<LevelStartEvent>: Removing listener",
                                      "EventBus<TappedToPlayEvent>: Emitting to 0 listeners\n"));
  EXPECT_THAT(journal, ElementsAre("A:3"));
}

TEST_F(EventBusTest, WithoutTheConfigModuleNothingChangesOrIsDelivered) {
  // A module that goes away leaves the bus without its configuration but keeps the listener.
  auto shortLived = std::make_unique<EventBusConfigModule>();
  shortLived->logEmit = false;
  // Drops the fixture's config registration, so that shortLived is the one instance and its end
  // leaves none.
  ResetStaticState();
  shortLived->Bootstrap();
  Bus::AddListener(a.Listener());
  shortLived.reset();

  const std::string message =
      "No instances of EventBusConfigModule is registered! Make sure you have an instance registered on the "
      "ModuleRegistry.";
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"AddListener", [&] { Bus::AddListener(b.Listener()); }},
      {"RemoveListener", [&] { Bus::RemoveListener(a.Listener()); }},
      {"Emit", [&] { Emit(1); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    try {
      operation();
      ADD_FAILURE() << "expected the no-instance error";
    } catch (const OrlimoCommonException& e) {
      EXPECT_EQ(e.what(), message);
    }
    // Still one after each attempt: B was not added and A was not removed, so the error comes
    // before the list changes.
    EXPECT_EQ(Bus::GetListenerCount(), 1);
  }
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace Zephlark::Orlimo
