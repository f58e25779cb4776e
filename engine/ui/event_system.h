#pragma once
// Routes pointer input to the UI: for each press, drag and release (applied by Input at the Input
// stage of the frame) it finds the topmost element under the pointer and delivers the pointer
// notifications (pointer_handlers.h) to that element or the nearest parent that handles them.
//
// Topmost: the canvas with the higher sort order first; within a canvas, later in the hierarchy
// (later siblings, children over their parent) first. Only enabled graphics with raycastTarget on
// active objects under enabled canvases are hit, and none below a canvas group that lets rays
// through. An open drop-down list lies over everything.
//
// A release of a pointer that is not down (one the platform never pressed, or already released)
// is ignored. World-space input (steering, dragging sacks) asks IsPointerOverUI /
// PressStartedOverUI to leave alone the pointers the UI took.
//
// The service also keeps the list of graphics (graphics join it while enabled), the focused text
// field and the open drop-down, and gives the app its draw list.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

class Dropdown;
class Graphic;
class Input;
class InputField;

struct RaycastResult {
  Handle<GameObject> gameObject;
  Handle<Graphic> graphic;
  int sortingOrder = 0;
  glm::vec2 screenPosition{0.0f};
};

// One graphic to draw: its screen rectangle and its colour with the control tint and the canvas
// groups' alpha applied.
struct UiDrawItem {
  Handle<Graphic> graphic;
  UiRect screenRect;
  glm::vec4 color{1.0f};
  int sortingOrder = 0;
};

class EventSystem final : public WorldService {
 public:
  explicit EventSystem(World& world);

  // Pixels a pointer moves from its press before a drag begins (a tap that wobbles stays a tap).
  float pixelDragThreshold = 10.0f;

  // Every element hit at a screen position, topmost first.
  void RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& out) const;
  // The topmost element hit, or an empty handle.
  Handle<GameObject> RaycastTopmost(glm::vec2 screenPosition) const;

  // Whether a UI element (or an open drop-down list) lies under the pointer now: a touch that is
  // down, or for pointer 0 the mouse position.
  bool IsPointerOverUI(int pointerId) const;
  bool IsPointOverUI(glm::vec2 screenPosition) const;
  // Whether the pointer's current press began over a UI element. Still answers on the frame of the
  // release, so world code can skip the whole gesture.
  bool PressStartedOverUI(int pointerId) const;
  // The element that took the pointer's current press (empty when none did).
  Handle<GameObject> PressTarget(int pointerId) const;
  // Hands a held pointer's gesture to another element, as if the press had landed on it: its
  // pointer-down handler hears the press (at the original press position), and the drag and the
  // release go to it from now on; the first element hears no release and nothing is clicked.
  // For an element that goes away under the finger it pressed (a start screen whose press begins
  // the run that the same finger steers). A pointer that is not held is left alone.
  void HandOverPress(int pointerId, GameObject& target);

  // The element of the latest click, and how many clicks were delivered so far.
  Handle<GameObject> LastClickTarget() const { return _lastClick; }
  uint64_t ClickCount() const { return _clickCount; }

  InputField* focusedField() const;
  Dropdown* expandedDropdown() const;

  // The graphics that are shown, bottom first (the order the app draws them in).
  void CollectDrawList(std::vector<UiDrawItem>& out) const;

 private:
  friend class Graphic;
  friend class InputField;
  friend class Dropdown;

  struct PointerState {
    PointerEventData data;
    Handle<GameObject> clickTarget;  // the click handler found from the press hit
    bool onList = false;             // pressed while a drop-down list was open
    Handle<Dropdown> list;           // that list
    int listItem = -1;               // the option pressed, -1 for the area outside the options
    bool pressedOverUI = false;
    bool released = false;           // kept until the next frame, for PressStartedOverUI
  };

  // A shown or hit graphic waiting to be sorted: its entry in the list being built, its canvas
  // order, and its place in the hierarchy as a slice of `_pathScratch`.
  struct Ordered {
    uint32_t index;
    int sortingOrder;
    uint32_t pathBegin, pathLength;
  };

  void AddGraphic(Graphic& graphic);
  void RemoveGraphic(Graphic& graphic);
  void SetFocusedField(InputField* field);
  void SetExpandedDropdown(Dropdown* dropdown);

  void Process();
  void OnDown(int pointerId, glm::vec2 position);
  void OnMove(int pointerId, glm::vec2 position, glm::vec2 delta);
  void OnRelease(int pointerId, glm::vec2 position, glm::vec2 delta, bool canceled);
  PointerState* FindPointer(int pointerId);
  const PointerState* FindPointer(int pointerId) const;
  void AddOrdered(const GameObject& go, uint32_t index, int sortingOrder) const;
  void SortBottomFirst() const;

  World& _world;
  Input& _input;
  std::vector<Handle<Graphic>> _graphics;
  std::vector<PointerState> _pointers;
  Handle<InputField> _focused;
  Handle<Dropdown> _expanded;
  Handle<GameObject> _lastClick;
  uint64_t _clickCount = 0;
  // Scratch for the raycasts and the draw list, kept so routing a pointer allocates nothing once
  // warm. Only used inside those calls, which run no handlers, so a handler that raycasts again
  // (IsPointerOverUI) or rebuilds the UI cannot meet them half-filled.
  mutable std::vector<Ordered> _orderScratch;
  mutable std::vector<int> _pathScratch;
  mutable std::vector<RaycastResult> _hitScratch;
  mutable std::vector<RaycastResult> _topmostScratch;
  mutable std::vector<UiDrawItem> _drawScratch;
};

}  // namespace Engine
