#pragma once
// The runner's steering gesture: the followed finger's travel since its press, in inches of screen
// (so the same hand movement steers the same on every resolution), handed to the listeners.
//
// Listeners are called from the last added to the first, by index over the live list, so a
// listener may remove itself during a call. A listener that is an engine object (a component) is
// skipped once it has been destroyed; other listeners must be removed before they go away.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "framework/input/i_single_pointer_runner_input_listener.h"
#include "framework/input/single_pointer_input_handler.h"

namespace Engine {
class Object;
}

namespace Zephlark::Orlimo {

class SinglePointerRunnerInputHandler : public SinglePointerInputHandler {
 public:
  // Appends the listener (duplicates are not checked). While a pointer is followed the listener
  // first gets OnInputStart, so one added in mid-gesture takes its pivot at once.
  void AddListener(ISinglePointerRunnerInputListener* listener);
  // While a pointer is followed the listener first gets OnInputEnd; then its first occurrence is
  // removed.
  void RemoveListener(ISinglePointerRunnerInputListener* listener);
  int ListenerCount() const { return static_cast<int>(_listeners.size()); }

  // (position - press position) / the screen's dots per inch, on both axes. A screen that reports
  // no density uses the screen's fallback density.
  glm::vec2 CalculateCumulativeDrag(const Engine::PointerEventData& eventData) const;

 protected:
  // Every listener's OnInputStart.
  void OnSinglePointerDown(const Engine::PointerEventData& eventData) override;
  // The drag, computed once, to every listener's OnDrag.
  void OnSinglePointerDrag(const Engine::PointerEventData& eventData) override;
  // The final drag, computed once; each listener gets OnDrag and then OnInputEnd before the next.
  void OnSinglePointerUp(const Engine::PointerEventData& eventData) override;

 private:
  struct ListenerEntry {
    ISinglePointerRunnerInputListener* listener = nullptr;
    Engine::Handle<Engine::Object> object;  // set when the listener is an engine object
    bool isObject = false;
  };

  static bool IsGone(const ListenerEntry& entry) { return entry.isObject && !entry.object.IsAlive(); }
  void DropGoneListeners();
  template <class Call>
  void ForEachListener(Call&& call);
  // Runs one listener call; an exception is logged and the dispatch goes on.
  template <class Call>
  void Guarded(const char* what, Call&& call);

  std::vector<ListenerEntry> _listeners;
};

}  // namespace Zephlark::Orlimo
