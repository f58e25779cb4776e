#pragma once
// A listener of one event type: a handler bound to its receiver. Two listeners are equal when they
// call the same handler on the same receiver (or the same free function), so a component
// unsubscribes with a listener built again from the same handler:
//
//   EventBus<LevelStartEvent>::AddListener(EventListener<LevelStartEvent>::Of<&Shooter::OnLevelStart>(this));
//   EventBus<LevelStartEvent>::RemoveListener(EventListener<LevelStartEvent>::Of<&Shooter::OnLevelStart>(this));
//
// `Of(this, &Shooter::OnLevelStart)` builds the same listener. A handler takes (sender, event) or
// just the event. A listener is a small trivially copyable value; building and calling it allocates
// nothing. When the receiver is an engine object, the listener knows whether it is still alive.

#include <cstring>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace Zephlark::Orlimo {

// Whoever emitted an event; emitters pass themselves. Listeners may compare it, never own it.
using EventSender = const void*;

template <class TEvent>
class EventListener {
 public:
  EventListener() = default;

  // A member function of `receiver`, named at compile time.
  template <auto Handler, class Receiver>
  static EventListener Of(Receiver* receiver) {
    return Of(receiver, Handler);
  }

  // A member function of `receiver`: void (Receiver::*)(EventSender, const TEvent&) or
  // void (Receiver::*)(const TEvent&), const or not.
  template <class Receiver, class Member>
    requires std::is_member_function_pointer_v<Member>
  static EventListener Of(Receiver* receiver, Member handler) {
    static_assert(sizeof(Member) <= kHandlerSize, "member function pointer too large");
    static_assert(std::is_invocable_v<Member, Receiver*, EventSender, const TEvent&> ||
                      std::is_invocable_v<Member, Receiver*, const TEvent&>,
                  "a handler takes (EventSender, const TEvent&) or (const TEvent&)");
    EventListener l;
    l._call = &CallMember<Receiver, Member>;
    l._receiver = const_cast<void*>(static_cast<const void*>(receiver));
    std::memcpy(l._handler, &handler, sizeof(Member));
    if constexpr (std::is_base_of_v<Engine::Object, Receiver>) {
      if (receiver) {
        l._object = receiver;
        l._objectId = static_cast<const Engine::Object*>(receiver)->Id();
      }
    }
    return l;
  }

  // A free function: void (*)(EventSender, const TEvent&) or void (*)(const TEvent&).
  static EventListener Of(void (*handler)(EventSender, const TEvent&)) { return OfFunction(handler); }
  static EventListener Of(void (*handler)(const TEvent&)) { return OfFunction(handler); }

  void operator()(EventSender sender, const TEvent& e) const { _call(*this, sender, e); }
  explicit operator bool() const { return _call != nullptr; }

  // False once the receiver, an engine object, has been destroyed (or belongs to an ended world).
  bool IsReceiverAlive() const {
    return _objectId.IsNull() || Engine::ResolveObject(_objectId) == _object;
  }

  bool operator==(const EventListener& other) const {
    return _call == other._call && _receiver == other._receiver &&
           std::memcmp(_handler, other._handler, kHandlerSize) == 0;
  }

 private:
  static constexpr size_t kHandlerSize = 2 * sizeof(void*);
  using Call = void (*)(const EventListener&, EventSender, const TEvent&);

  template <class Function>
  static EventListener OfFunction(Function handler) {
    static_assert(sizeof(Function) <= kHandlerSize);
    EventListener l;
    l._call = &CallFunction<Function>;
    std::memcpy(l._handler, &handler, sizeof(Function));
    return l;
  }

  template <class Receiver, class Member>
  static void CallMember(const EventListener& self, EventSender sender, const TEvent& e) {
    Member handler;
    std::memcpy(&handler, self._handler, sizeof(Member));
    auto* receiver = static_cast<Receiver*>(self._receiver);
    if constexpr (std::is_invocable_v<Member, Receiver*, EventSender, const TEvent&>) {
      (receiver->*handler)(sender, e);
    } else {
      (receiver->*handler)(e);
    }
  }

  template <class Function>
  static void CallFunction(const EventListener& self, EventSender sender, const TEvent& e) {
    Function handler;
    std::memcpy(&handler, self._handler, sizeof(Function));
    if constexpr (std::is_invocable_v<Function, EventSender, const TEvent&>) {
      handler(sender, e);
    } else {
      handler(e);
    }
  }

  Call _call = nullptr;
  void* _receiver = nullptr;
  alignas(void*) unsigned char _handler[kHandlerSize] = {};
  const Engine::Object* _object = nullptr;
  Engine::ObjectId _objectId;
};

}  // namespace Zephlark::Orlimo
