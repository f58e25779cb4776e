#pragma once
// The listener list of a UI control (a button's click, a drop-down's value change). Listeners run
// in the order they were added. During a dispatch, listeners added wait for the next dispatch and
// listeners removed are skipped; the list may even be destroyed by a listener (its button
// destroyed) and the dispatch ends cleanly. An exception thrown by a listener is logged on the
// current world and the remaining listeners still run.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Names one listener of one list, for RemoveListener. Never 0.
using UiListenerId = uint64_t;

namespace detail {
// Logs a listener's exception on the current world's log (defined in ui_event.cpp).
void ReportUiListenerException(const char* what);
}  // namespace detail

template <class... Args>
class UiEvent {
 public:
  UiEvent() = default;
  UiEvent(const UiEvent&) = delete;
  UiEvent& operator=(const UiEvent&) = delete;

  UiListenerId AddListener(std::function<void(Args...)> listener) {
    State& s = *_state;
    const UiListenerId id = s.nextId++;
    // The running pass walks `entries`, which therefore never moves during a dispatch: a listener
    // added meanwhile waits in `added` and joins at the end of the outermost pass.
    (s.dispatching > 0 ? s.added : s.entries).push_back(Entry{id, std::move(listener), false});
    return id;
  }
  // Room for `count` more listeners, so adding them later does not grow the list.
  void Reserve(size_t count) { _state->entries.reserve(_state->entries.size() + count); }
  // False when no listener with that id is on the list (removed already, or never added here).
  bool RemoveListener(UiListenerId id) {
    State& s = *_state;
    for (size_t i = 0; i < s.entries.size(); ++i) {
      if (s.entries[i].id != id || s.entries[i].removed) continue;
      if (s.dispatching > 0) {
        s.entries[i].removed = true;  // the running pass may still be inside this very listener
        s.holes = true;
      } else {
        s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return true;
    }
    for (size_t i = 0; i < s.added.size(); ++i) {
      if (s.added[i].id != id) continue;
      s.added.erase(s.added.begin() + static_cast<std::ptrdiff_t>(i));  // no pass walks these
      return true;
    }
    return false;
  }
  void RemoveAllListeners() {
    State& s = *_state;
    s.added.clear();
    if (s.dispatching == 0) {
      s.entries.clear();
      return;
    }
    for (Entry& e : s.entries) e.removed = true;
    s.holes = true;
  }
  size_t ListenerCount() const {
    size_t n = _state->added.size();
    for (const Entry& e : _state->entries) n += e.removed ? 0 : 1;
    return n;
  }

  void Invoke(Args... args) const {
    std::shared_ptr<State> state = _state;  // keeps the entries alive if a listener destroys the owner
    ++state->dispatching;
    const size_t count = state->entries.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& e = state->entries[i];  // entries neither move nor go during a dispatch
      if (e.removed || !e.fn) continue;
      try {
        e.fn(args...);
      } catch (const std::exception& ex) {
        detail::ReportUiListenerException(ex.what());
      } catch (...) {
        detail::ReportUiListenerException("unknown exception");
      }
    }
    if (--state->dispatching == 0) {
      if (state->holes) {
        std::erase_if(state->entries, [](const Entry& e) { return e.removed; });
        state->holes = false;
      }
      for (Entry& e : state->added) state->entries.push_back(std::move(e));
      state->added.clear();
    }
  }

 private:
  struct Entry {
    UiListenerId id = 0;
    std::function<void(Args...)> fn;
    bool removed = false;
  };
  struct State {
    std::vector<Entry> entries;
    std::vector<Entry> added;  // added during a dispatch, in order
    UiListenerId nextId = 1;
    int dispatching = 0;
    bool holes = false;
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Engine
