/*
 * Passes a click on to the listeners only while the button is interactable.
 */
#include "engine/ui/button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace Engine
