/*
 * Counts the pointers holding a control down and picks its tint from that count and its
 * interactability.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace Engine {

void Selectable::SetInteractable(bool interactable) {
  _interactable = interactable;
  // Without this, a control made interactable again mid-press would still look pressed.
  if (!interactable) _pressCount = 0;
}

bool Selectable::IsInteractable() const {
  return _interactable && isActiveAndEnabled() && EffectiveCanvasGroupState(gameObject()).interactable;
}

glm::vec4 Selectable::CurrentTint() const {
  if (!IsInteractable()) return colors.disabledColor;
  return IsPressed() ? colors.pressedColor : colors.normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) ++_pressCount;
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // A release can follow a refused press or a reset, so the count stops at zero.
  if (_pressCount > 0) --_pressCount;
}

}  // namespace Engine
