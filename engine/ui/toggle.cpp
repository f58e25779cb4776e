/*
 * Flips a flag on each click and shows or hides the mark to match.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  // The flag and mark are already updated when listeners run.
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace Engine
