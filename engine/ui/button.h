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

  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace Engine
