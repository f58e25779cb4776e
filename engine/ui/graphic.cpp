#include "engine/ui/graphic.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

UiRect Graphic::ScreenRect() const {
  UiPlacement p;
  if (!ComputeUiPlacement(gameObject(), p)) return {};
  float scale = p.rootCanvas->ScreenScale();
  return {p.canvasRect.min * scale, p.canvasRect.max * scale};
}

void Graphic::OnEnabled() { world().Service<EventSystem>().AddGraphic(*this); }

void Graphic::OnDisabled() {
  // FindService: while the world ends, do not bring the service back to life.
  if (auto* events = world().FindService<EventSystem>()) events->RemoveGraphic(*this);
}

}  // namespace Engine
