#pragma once
// The base of the controls a player presses (buttons, toggles, drop-downs, text fields): the
// interactable flag, the graphic that shows the control's state, and that state's tint.

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_handlers.h"

namespace Engine {

class Graphic;

// Tints the target graphic by state; the drawer multiplies the graphic's colour by the tint.
struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Selectable() { SetFrameMoments(FrameMoment::None); }

  // The graphic that shows the control's state (normally the image on the same object).
  Handle<Graphic> targetGraphic;
  ColorBlock colors;

  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // The flag, the control active and enabled, and every canvas group above allowing interaction.
  bool IsInteractable() const;
  // Held down by at least one pointer that pressed it while it was interactable.
  bool IsPressed() const { return _pressCount > 0 && IsInteractable(); }
  // The tint for the current state: disabled, pressed or normal.
  glm::vec4 CurrentTint() const;

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;

 protected:
  void OnDisabled() override { _pressCount = 0; }

 private:
  bool _interactable = true;
  int _pressCount = 0;
};

}  // namespace Engine
