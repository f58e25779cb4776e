#pragma once
// What a UI element's pointer handler is told about a press, a drag or a release.

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Engine {

struct PointerEventData {
  // Mouse: 0; touches: 0..n (the same ids as Input's touches).
  int pointerId = 0;
  // Screen pixels, origin at the bottom left.
  glm::vec2 position{0.0f};
  // Movement since the previous event of this pointer, in pixels.
  glm::vec2 delta{0.0f};
  // Where the press began, in pixels.
  glm::vec2 pressPosition{0.0f};
  // The topmost element under the pointer now (empty when none).
  Handle<GameObject> pointerCurrentRaycast;
  // The element that received the press (its pointer-down handler, or the click handler).
  Handle<GameObject> pointerPress;
  // The element receiving the drag.
  Handle<GameObject> pointerDrag;
  bool dragging = false;
  // A click is delivered on release only while this holds (a drag taken by another element clears it).
  bool eligibleForClick = false;

  PointerEventData() = default;
  // A notification that carries only a pointer id (positions zero): used to end a gesture by hand.
  explicit PointerEventData(int id) : pointerId(id) {}
};

}  // namespace Engine
