#pragma once
// Interfaces a component implements to receive pointer notifications from the event system. The
// event system looks for them on the element under the pointer and then up its parents; only
// components on active objects (and behaviours that are enabled) receive them.
//
// Order for one pointer: down; once it has moved past the drag threshold, begin-drag and then drag
// on every move; on release: up (to the pressed element), click (when released over the element
// that took the press), drop (to the element under the pointer, after a drag), end-drag.

#include "engine/ui/pointer_event_data.h"

namespace Engine {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
