/*
 * Passes the steps of the followed gesture on to a list of listeners, turning pixel positions into
 * a drag in inches on the way. The base class updates Input() before it calls the hooks here, and
 * AddListener and RemoveListener read it to bring a listener into or out of a running gesture.
 * Calls to listeners go through Guarded, and passes over the list go through ForEachListener.
 */
#include "framework/input/single_pointer_runner_input_handler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "framework/core/type_name.h"

namespace Zephlark::Orlimo {

void SinglePointerRunnerInputHandler::AddListener(ISinglePointerRunnerInputListener* listener) {
  if (listener == nullptr) {
    world().log().Warning(FormatTypeName(typeid(*this)) + ": AddListener was given no listener; ignored.");
    return;
  }
  DropGoneListeners();
  if (Input()) Guarded("OnInputStart", [&] { listener->OnInputStart(); });
  ListenerEntry entry;
  entry.listener = listener;
  // The listener interface says nothing about object lifetime, so the cast finds out whether an
  // engine object stands behind it. If so, the handle lets IsGone detect its destruction without
  // touching the raw pointer.
  if (auto* object = dynamic_cast<Engine::Object*>(listener)) {
    entry.object = Engine::Handle<Engine::Object>(object);
    entry.isObject = true;
  }
  _listeners.push_back(entry);
}

void SinglePointerRunnerInputHandler::RemoveListener(ISinglePointerRunnerInputListener* listener) {
  if (listener == nullptr) return;
  // Entries of destroyed objects go first, so a new object at a freed address is not mistaken
  // for one of them.
  DropGoneListeners();
  if (Input()) Guarded("OnInputEnd", [&] { listener->OnInputEnd(); });
  // Searched after OnInputEnd has run, because that call may change the list and would invalidate
  // an iterator taken earlier.
  auto it = std::find_if(_listeners.begin(), _listeners.end(),
                         [listener](const ListenerEntry& e) { return e.listener == listener; });
  if (it != _listeners.end()) _listeners.erase(it);
}

glm::vec2 SinglePointerRunnerInputHandler::CalculateCumulativeDrag(const Engine::PointerEventData& eventData) const {
  // FindService: the screen is the app's to make; without one the fallback density applies.
  const auto* screen = world().FindService<Engine::Screen>();
  const float dpi = screen ? screen->dpi() : Engine::Screen::FallbackDpi;
  // For example, a finger 200 pixels right of its press on a 400 dpi screen gives x = 0.5.
  return (eventData.position - eventData.pressPosition) / dpi;
}

void SinglePointerRunnerInputHandler::OnSinglePointerDown(const Engine::PointerEventData&) {
  ForEachListener([this](ISinglePointerRunnerInputListener& l) { Guarded("OnInputStart", [&] { l.OnInputStart(); }); });
}

void SinglePointerRunnerInputHandler::OnSinglePointerDrag(const Engine::PointerEventData& eventData) {
  const glm::vec2 drag = CalculateCumulativeDrag(eventData);
  ForEachListener([&](ISinglePointerRunnerInputListener& l) { Guarded("OnDrag", [&] { l.OnDrag(drag); }); });
}

void SinglePointerRunnerInputHandler::OnSinglePointerUp(const Engine::PointerEventData& eventData) {
  const glm::vec2 drag = CalculateCumulativeDrag(eventData);
  ForEachListener([&](ISinglePointerRunnerInputListener& l) {
    // Guarded separately from OnInputEnd, so a listener whose OnDrag throws still hears that the
    // gesture is over.
    Guarded("OnDrag", [&] { l.OnDrag(drag); });
    // Input() is already false here, so a listener that removes itself in OnInputEnd does not get
    // a second one from RemoveListener.
    Guarded("OnInputEnd", [&] { l.OnInputEnd(); });
  });
}

void SinglePointerRunnerInputHandler::DropGoneListeners() { std::erase_if(_listeners, IsGone); }

template <class Call>
void SinglePointerRunnerInputHandler::ForEachListener(Call&& call) {
  // Last added first, by index over the live list: a listener removed during the pass shortens
  // the list, and the index simply moves on.
  for (int i = static_cast<int>(_listeners.size()) - 1; i >= 0; --i) {
    // With four listeners, if the call at index 3 removes three of them, indices 2 and 1 lie past
    // the end and are passed over, and index 0 is still called.
    if (i >= static_cast<int>(_listeners.size())) continue;
    // A copy, because the call may add or remove listeners, which can move the vector's elements
    // and leave a reference dangling.
    const ListenerEntry entry = _listeners[static_cast<size_t>(i)];
    // Gone entries are only skipped here; they stay in the list, and in ListenerCount(), until the
    // next add or remove drops them.
    if (IsGone(entry)) continue;
    call(*entry.listener);
  }
}

template <class Call>
void SinglePointerRunnerInputHandler::Guarded(const char* what, Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    world().log().Error(FormatTypeName(typeid(*this)) + ": a listener's " + what + " failed: " + e.what());
  } catch (...) {
    world().log().Error(FormatTypeName(typeid(*this)) + ": a listener's " + what + " failed.");
  }
}

}  // namespace Zephlark::Orlimo
