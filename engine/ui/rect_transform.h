#pragma once
// The layout of a UI element inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), the pivot's offset from the anchors and the size
// beyond the anchors. The hierarchy is the object's Transform hierarchy; the outermost canvas above
// covers the whole screen. Computed rectangles are in canvas units with the origin at the bottom
// left, y up.
//
// The object's Transform still counts, so transform tweens work on UI: its local position's x and
// y add to the anchored position, and its local scale's x and y scale the element (and its
// children) about its pivot. Rotation is not drawn. An object under a canvas with no
// RectTransform fills its parent's rectangle.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

class Canvas;
class GameObject;

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  // The pivot's offset from the point the anchors give it, in canvas units.
  glm::vec2 anchoredPosition{0.0f};
  // Size beyond the anchors' span; the full size when both anchors coincide.
  glm::vec2 sizeDelta{100.0f};

  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent's rectangle exactly.
  void Stretch();

  // False when no canvas is above (such an element is neither drawn nor hit).
  bool IsUnderCanvas() const;
  // Rectangle in the root canvas's units; empty when not under a canvas.
  UiRect CanvasRect() const;
  // Rectangle in screen pixels; empty when not under a canvas.
  UiRect ScreenRect() const;
};

// Where an object under a canvas lies, and what decides how it draws.
struct UiPlacement {
  Canvas* rootCanvas = nullptr;     // the outermost canvas above (or on) the object
  Canvas* sortingCanvas = nullptr;  // the canvas whose sortOrder the object draws with
  UiRect canvasRect;                // in rootCanvas units
  glm::vec2 canvasPivot{0.0f};      // the pivot, in rootCanvas units
  bool canvasesEnabled = false;     // every canvas from the root down to the object is enabled
};
// False when the object is not under a canvas.
bool ComputeUiPlacement(const GameObject& object, UiPlacement& out);

}  // namespace Engine
