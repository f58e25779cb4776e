#pragma once
// A push button: a press and a release over it call its click listeners (while interactable).

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  // Called on each click. Listeners may add or remove listeners, or destroy the button, while
  // the click is delivered.
  UiEvent<> onClick;

  // A button is made with its screen; the listeners that bind when the screen opens, in the
  // middle of play, find their room.
  static constexpr size_t ReservedListeners = 2;
  Button() { onClick.Reserve(ReservedListeners); }

  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace Engine
