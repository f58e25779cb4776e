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
    auto entry = std::make_unique<Entry>();
    entry->id = _state->nextId++;
    entry->fn = std::move(listener);
    UiListenerId id = entry->id;
    _state->entries.push_back(std::move(entry));
    return id;
  }
  // False when no listener with that id is on the list (removed already, or never added here).
  bool RemoveListener(UiListenerId id) {
    auto& entries = _state->entries;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i]->id != id || entries[i]->removed) continue;
      if (_state->dispatching > 0) {
        entries[i]->removed = true;  // the running pass may still be inside this very listener
        _state->holes = true;
      } else {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return true;
    }
    return false;
  }
  void RemoveAllListeners() {
    if (_state->dispatching == 0) {
      _state->entries.clear();
      return;
    }
    for (auto& e : _state->entries) e->removed = true;
    _state->holes = true;
  }
  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& e : _state->entries) n += e->removed ? 0 : 1;
    return n;
  }

  void Invoke(Args... args) const {
    std::shared_ptr<State> state = _state;  // keeps the entries alive if a listener destroys the owner
    ++state->dispatching;
    const size_t count = state->entries.size();
    for (size_t i = 0; i < count; ++i) {
      Entry* e = state->entries[i].get();  // entries are boxed: growing the vector does not move them
      if (e->removed || !e->fn) continue;
      try {
        e->fn(args...);
      } catch (const std::exception& ex) {
        detail::ReportUiListenerException(ex.what());
      } catch (...) {
        detail::ReportUiListenerException("unknown exception");
      }
    }
    if (--state->dispatching == 0 && state->holes) {
      std::erase_if(state->entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
      state->holes = false;
    }
  }

 private:
  struct Entry {
    UiListenerId id = 0;
    std::function<void(Args...)> fn;
    bool removed = false;
  };
  struct State {
    std::vector<std::unique_ptr<Entry>> entries;
    UiListenerId nextId = 1;
    int dispatching = 0;
    bool holes = false;
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Engine
