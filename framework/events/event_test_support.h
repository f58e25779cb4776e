#pragma once
// Shared by the tests' event recorders and journals: their subscriptions to the event bus, made
// in the recorder's constructor and removed with the recorder.

#include <functional>
#include <vector>

#include "framework/events/event_bus.h"
#include "framework/events/event_listener.h"

namespace Zephlark::Orlimo::EventTests {

// A recorder keeps one as its last member, so it is made after, and goes before, what the
// handlers write to, and subscribes in its constructor:
//
//   _subscriptions.Add<LevelStartEvent, &Journal::OnLevelStart>(this);
//
// The removal is skipped when the case has already torn the event bus module down (the buses went
// with it).
class EventSubscriptions {
 public:
  EventSubscriptions() = default;
  ~EventSubscriptions() {
    if (!EventBusConfigModule::TryGetInstance()) return;
    for (const std::function<void()>& remove : _removals) remove();
  }
  EventSubscriptions(const EventSubscriptions&) = delete;
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;

  template <class E, auto Handler, class Receiver>
  void Add(Receiver* receiver) {
    const EventListener<E> listener = EventListener<E>::template Of<Handler>(receiver);
    EventBus<E>::AddListener(listener);
    _removals.push_back([listener] { EventBus<E>::RemoveListener(listener); });
  }
  // Subscribes an added handler again, so it now hears the event before the listeners that
  // subscribed since (delivery runs from the last subscribed to the first).
  template <class E, auto Handler, class Receiver>
  static void Resubscribe(Receiver* receiver) {
    const EventListener<E> listener = EventListener<E>::template Of<Handler>(receiver);
    EventBus<E>::RemoveListener(listener);
    EventBus<E>::AddListener(listener);
  }

 private:
  std::vector<std::function<void()>> _removals;
};

}  // namespace Zephlark::Orlimo::EventTests
