#pragma once
// The base of everything a canvas draws (images, texts). An enabled graphic on an active object
// under an enabled canvas is drawn, and, while raycastTarget holds, it is what the pointer hits.

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

class EventSystem;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Graphic() { SetFrameMoments(FrameMoment::None); }

  // Colour and opacity, each 0..1 (r, g, b, a).
  glm::vec4 color{1.0f};
  // Whether the pointer can hit this graphic. Off for decoration that must not swallow taps.
  bool raycastTarget = true;

  // The element's RectTransform (nullptr when the object has none and fills its parent).
  RectTransform* rectTransform() const;
  // Rectangle in screen pixels; empty when not under a canvas.
  UiRect ScreenRect() const;

 protected:
  // Graphics join the event system's list while enabled.
  void OnEnabled() final;
  void OnDisabled() final;

 private:
  friend class EventSystem;
  int _registrySlot = -1;
};

}  // namespace Engine
