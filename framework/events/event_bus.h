#pragma once
// A publish/subscribe channel per event type. Emission is synchronous and delivers to the
// listeners from the last subscribed to the first. The walk runs by index over the live list:
// a listener added during an emission waits for the next one, and a listener removed during an
// emission is skipped (its slot is emptied and the list closed up when the outermost emission
// ends), so no listener is called twice and the walk never leaves the list. An error raised by a
// listener is logged and the delivery goes on. With logging off an emission allocates nothing.
//
// Every operation but GetListenerCount reads EventBusConfigModule::Instance() first and raises
// its no-instance error, before changing or delivering anything, when the module is missing.
// The listener lists live for the whole run; ResetStaticState() empties them.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/debug_logger.h"
#include "framework/core/static_state.h"
#include "framework/core/type_name.h"
#include "framework/events/event_bus_config_module.h"
#include "framework/events/event_listener.h"
#include "framework/events/object_summary.h"

namespace Zephlark::Orlimo {

namespace detail {
// Writes the emission line (and the event's summary, when given) as one log entry.
void LogEventEmission(const std::string& typeName, int listenerCount, const std::string* summary);
void LogListenerError(const char* message);
}  // namespace detail

template <class TEvent>
class EventBus {
 public:
  using Listener = EventListener<TEvent>;

  // The formatted name of this bus type ("EventBus<LevelStartEvent>"), prefix of its log lines.
  static const std::string& TypeName() { return Orlimo::FormattedTypeName<EventBus<TEvent>>(); }

  // Subscribes; a listener added twice receives every event twice.
  static void AddListener(const Listener& listener) {
    const EventBusConfigModule& config = Config();
    if (config.LogAddListener()) DebugLogger::Write(Engine::LogSeverity::Info, TypeName() + ": Adding listener");
    GetState().entries.push_back({listener, true});
  }

  // Room for `count` more listeners without growing the list: taken while a level loads by what
  // subscribes later, in the middle of play.
  static void ReserveListeners(size_t count) {
    State& s = GetState();
    s.entries.reserve(s.entries.size() + count);
  }

  // Unsubscribes the first equal listener (one entry only); nothing when there is none.
  static void RemoveListener(const Listener& listener) {
    const EventBusConfigModule& config = Config();
    if (config.LogRemoveListener()) DebugLogger::Write(Engine::LogSeverity::Info, TypeName() + ": Removing listener");
    State& s = GetState();
    for (size_t i = 0; i < s.entries.size(); ++i) {
      Entry& entry = s.entries[i];
      if (!entry.live || !(entry.listener == listener)) continue;
      if (s.delivering > 0) {
        entry.live = false;  // keep the indices of an emission in progress
        ++s.holes;
      } else {
        s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }

  // Delivers `e` with `sender` to the current listeners, last subscribed first.
  static void Emit(EventSender sender, const TEvent& e) {
    const EventBusConfigModule& config = Config();
    State& s = GetState();
    if (config.LogEmit()) {
      if (config.LogArguments()) {
        const std::string summary = ToObjectSummaryString(e);
        detail::LogEventEmission(TypeName(), GetListenerCount(), &summary);
      } else {
        detail::LogEventEmission(TypeName(), GetListenerCount(), nullptr);
      }
    }
    DeliveryScope scope(s);
    for (size_t i = s.entries.size(); i-- > 0;) {
      // Entries below the starting size keep their index until the outermost emission ends.
      if (!s.entries[i].live) continue;
      const Listener listener = s.entries[i].listener;  // a copy: the handler may grow the list
      if (!listener.IsReceiverAlive()) continue;
      try {
        listener(sender, e);
      } catch (const std::exception& error) {
        detail::LogListenerError(error.what());
      } catch (...) {
        detail::LogListenerError("Unknown error");
      }
    }
  }

  // The number of subscribed entries.
  static int GetListenerCount() {
    const State& s = GetState();
    return static_cast<int>(s.entries.size() - s.holes);
  }

 private:
  struct Entry {
    Listener listener;
    bool live;
  };
  struct State {
    std::vector<Entry> entries;  // in subscription order
    size_t holes = 0;            // entries removed during an emission, not yet closed up
    int delivering = 0;          // nesting depth of emissions in progress
  };
  // Closes the holes when the outermost emission ends (also when it ends by an exception).
  struct DeliveryScope {
    State& s;
    explicit DeliveryScope(State& state) : s(state) { ++s.delivering; }
    ~DeliveryScope() {
      if (--s.delivering == 0 && s.holes > 0) {
        std::erase_if(s.entries, [](const Entry& entry) { return !entry.live; });
        s.holes = 0;
      }
    }
  };

  static const EventBusConfigModule& Config() { return EventBusConfigModule::Instance(); }
  static State& GetState() {
    static State state = (RegisterStaticReset(&ResetState), State{});
    return state;
  }
  static void ResetState() {
    State& s = GetState();
    s.entries.clear();
    s.holes = 0;
    s.delivering = 0;
  }
};

}  // namespace Zephlark::Orlimo
