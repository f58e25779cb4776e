#pragma once
// An on/off switch: each click flips it and tells the listeners the new value.

#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  // Shown while on, hidden while off (the check mark); optional.
  Handle<Graphic> graphic;
  // Called with the new value whenever it changes through a click or SetIsOn.
  UiEvent<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on);
  // Changes the value and the check mark without calling the listeners (restoring saved state).
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& eventData) override;

 protected:
  void OnEnabled() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool _isOn = true;
};

}  // namespace Engine
