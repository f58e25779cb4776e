#include "engine/ui/event_system.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace Engine {

namespace {

bool ReceivesEvents(const Component& c) {
  if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
  return c.gameObject().activeInHierarchy();
}

template <class I>
bool HasHandler(const GameObject& go) {
  for (const auto& c : go.components()) {
    if (dynamic_cast<I*>(c) && ReceivesEvents(*c)) return true;
  }
  return false;
}

// The object itself or the nearest parent with a live handler of kind I.
template <class I>
GameObject* FindHandlerUpwards(GameObject* from) {
  if (!from || !from->activeInHierarchy()) return nullptr;
  for (Transform* t = &from->transform(); t; t = t->parent()) {
    if (HasHandler<I>(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

// Calls every live handler of kind I on the target. The handlers are collected first and looked up
// again before each call, since one may destroy or disable the others. They are collected on the
// stack (a handler may deliver again, so no shared buffer), spilling to the heap only for an object
// with more handlers of one kind than any control has.
template <class I, class Call>
void Deliver(World& world, const Handle<GameObject>& target, const char* moment, Call&& call) {
  GameObject* go = target.Get();
  if (!go || !go->activeInHierarchy()) return;
  constexpr size_t InlineHandlers = 8;
  std::array<Handle<Component>, InlineHandlers> inlineHandlers;
  std::vector<Handle<Component>> moreHandlers;
  size_t count = 0;
  for (const auto& c : go->components()) {
    if (!dynamic_cast<I*>(c) || !ReceivesEvents(*c)) continue;
    if (count < InlineHandlers) {
      inlineHandlers[count] = Handle<Component>(c);
    } else {
      moreHandlers.emplace_back(c);
    }
    ++count;
  }
  for (size_t i = 0; i < count; ++i) {
    Component* c = (i < InlineHandlers ? inlineHandlers[i] : moreHandlers[i - InlineHandlers]).Get();
    if (!c || !ReceivesEvents(*c)) continue;
    try {
      call(*dynamic_cast<I*>(c));
    } catch (const std::exception& e) {
      world.log().Error("Exception in " + World::TypeNameOf(typeid(*c)) + "." + moment + " on '" + c->name() +
                        "': " + e.what());
    } catch (...) {
      world.log().Error("Unknown exception in " + World::TypeNameOf(typeid(*c)) + "." + moment + " on '" + c->name() + "'");
    }
  }
}

// Where an object's scene sorts: loaded scenes in load order (scene handles grow with each load),
// then the scene of kept objects, then anything else.
int SceneOrder(World& world, const Scene* scene) {
  if (scene == &world.KeptScene()) return std::numeric_limits<int>::max() - 1;
  if (!scene || !scene->isLoaded()) return std::numeric_limits<int>::max();
  return scene->handle();
}

}  // namespace

EventSystem::EventSystem(World& world) : _world(world), _input(world.Service<Input>()) {
  // Input registered its stage callback when it was made, which is before this one: the pointer
  // changes of the frame are applied before they are routed.
  world.AddStageCallback(FrameStage::Input, [this] { Process(); });
}

// ---- the list of graphics ----

void EventSystem::AddGraphic(Graphic& graphic) {
  if (graphic._registrySlot >= 0) return;
  graphic._registrySlot = static_cast<int>(_graphics.size());
  _graphics.emplace_back(&graphic);
}

void EventSystem::RemoveGraphic(Graphic& graphic) {
  int slot = graphic._registrySlot;
  if (slot < 0) return;
  graphic._registrySlot = -1;
  // Order in the list does not matter (hits are sorted), so the last entry fills the hole.
  if (slot != static_cast<int>(_graphics.size()) - 1) {
    _graphics[slot] = _graphics.back();
    if (Graphic* moved = _graphics[slot].Get()) moved->_registrySlot = slot;
  }
  _graphics.pop_back();
}

// ---- raycasts ----

// Position in the whole hierarchy: scene, then sibling indices from the root down. Later paths
// draw on top; a child's path extends its parent's.
void EventSystem::AddOrdered(const GameObject& go, uint32_t index, int sortingOrder) const {
  const auto begin = static_cast<uint32_t>(_pathScratch.size());
  for (const Transform* t = &go.transform(); t; t = t->parent()) _pathScratch.push_back(t->GetSiblingIndex());
  _pathScratch.push_back(SceneOrder(_world, go.scene()));
  std::reverse(_pathScratch.begin() + begin, _pathScratch.end());
  _orderScratch.push_back({index, sortingOrder, begin, static_cast<uint32_t>(_pathScratch.size()) - begin});
}

// Sorts bottom first: lower canvas order, then earlier in the hierarchy, then earlier in the list
// (std::sort with that last key is stable and, unlike std::stable_sort, allocates nothing).
void EventSystem::SortBottomFirst() const {
  const int* paths = _pathScratch.data();
  std::sort(_orderScratch.begin(), _orderScratch.end(), [paths](const Ordered& a, const Ordered& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    const int* pa = paths + a.pathBegin;
    const int* pb = paths + b.pathBegin;
    if (std::lexicographical_compare(pa, pa + a.pathLength, pb, pb + b.pathLength)) return true;
    if (std::lexicographical_compare(pb, pb + b.pathLength, pa, pa + a.pathLength)) return false;
    return a.index < b.index;
  });
}

void EventSystem::RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& out) const {
  out.clear();
  _orderScratch.clear();
  _pathScratch.clear();
  _hitScratch.clear();
  for (const Handle<Graphic>& h : _graphics) {
    Graphic* g = h.Get();
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    UiPlacement p;
    if (!ComputeUiPlacement(g->gameObject(), p) || !p.canvasesEnabled) continue;
    if (!p.canvasRect.Contains(p.rootCanvas->ScreenToCanvas(screenPosition))) continue;
    if (!EffectiveCanvasGroupState(g->gameObject()).blocksRaycasts) continue;
    AddOrdered(g->gameObject(), static_cast<uint32_t>(_hitScratch.size()), p.sortingCanvas->sortOrder);
    _hitScratch.push_back({Handle<GameObject>(&g->gameObject()), h, p.sortingCanvas->sortOrder, screenPosition});
  }
  SortBottomFirst();
  for (auto it = _orderScratch.rbegin(); it != _orderScratch.rend(); ++it) out.push_back(_hitScratch[it->index]);
}

Handle<GameObject> EventSystem::RaycastTopmost(glm::vec2 screenPosition) const {
  RaycastAll(screenPosition, _topmostScratch);
  return _topmostScratch.empty() ? Handle<GameObject>() : _topmostScratch.front().gameObject;
}

bool EventSystem::IsPointOverUI(glm::vec2 screenPosition) const {
  return expandedDropdown() != nullptr || RaycastTopmost(screenPosition).IsAlive();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  if (const Touch* t = _input.FindTouch(pointerId)) return IsPointOverUI(t->position);
  if (pointerId == 0) return IsPointOverUI(_input.mousePosition());
  return false;
}

bool EventSystem::PressStartedOverUI(int pointerId) const {
  const PointerState* s = FindPointer(pointerId);
  return s && s->pressedOverUI;
}

Handle<GameObject> EventSystem::PressTarget(int pointerId) const {
  const PointerState* s = FindPointer(pointerId);
  return s && !s->released ? s->data.pointerPress : Handle<GameObject>();
}

void EventSystem::HandOverPress(int pointerId, GameObject& target) {
  PointerState* s = FindPointer(pointerId);
  if (!s || s->released || s->onList) return;
  GameObject* downHandler = FindHandlerUpwards<IPointerDownHandler>(&target);
  s->data.pointerPress = Handle<GameObject>(downHandler);
  s->data.pointerDrag = Handle<GameObject>(FindHandlerUpwards<IDragHandler>(&target));
  s->data.dragging = false;  // the new element's drag begins past the threshold, as any drag
  s->data.eligibleForClick = false;
  s->clickTarget.Reset();
  if (downHandler) {
    PointerEventData data = s->data;
    Deliver<IPointerDownHandler>(_world, data.pointerPress, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  }
}

// ---- focus and the open list ----

InputField* EventSystem::focusedField() const { return _focused.Get(); }
Dropdown* EventSystem::expandedDropdown() const { return _expanded.Get(); }
void EventSystem::SetFocusedField(InputField* field) { _focused = Handle<InputField>(field); }
void EventSystem::SetExpandedDropdown(Dropdown* dropdown) { _expanded = Handle<Dropdown>(dropdown); }

// ---- drawing ----

void EventSystem::CollectDrawList(std::vector<UiDrawItem>& out) const {
  out.clear();
  _orderScratch.clear();
  _pathScratch.clear();
  _drawScratch.clear();
  for (const Handle<Graphic>& h : _graphics) {
    Graphic* g = h.Get();
    if (!g || !g->isActiveAndEnabled()) continue;
    UiPlacement p;
    if (!ComputeUiPlacement(g->gameObject(), p) || !p.canvasesEnabled) continue;
    float alpha = EffectiveCanvasGroupState(g->gameObject()).alpha;
    if (alpha <= 0.0f) continue;
    glm::vec4 color = g->color;
    if (auto* s = g->GetComponent<Selectable>(); s && s->targetGraphic.Get() == g) color *= s->CurrentTint();
    color.w *= alpha;
    float scale = p.rootCanvas->ScreenScale();
    AddOrdered(g->gameObject(), static_cast<uint32_t>(_drawScratch.size()), p.sortingCanvas->sortOrder);
    _drawScratch.push_back({h, {p.canvasRect.min * scale, p.canvasRect.max * scale}, color, p.sortingCanvas->sortOrder});
  }
  SortBottomFirst();
  for (const Ordered& o : _orderScratch) out.push_back(_drawScratch[o.index]);
}

// ---- routing ----

EventSystem::PointerState* EventSystem::FindPointer(int pointerId) {
  for (PointerState& s : _pointers) {
    if (s.data.pointerId == pointerId) return &s;
  }
  return nullptr;
}

const EventSystem::PointerState* EventSystem::FindPointer(int pointerId) const {
  return const_cast<EventSystem*>(this)->FindPointer(pointerId);
}

void EventSystem::Process() {
  std::erase_if(_pointers, [](const PointerState& s) { return s.released; });
  const std::vector<PointerEvent>& events = _input.FramePointerEvents();
  for (size_t i = 0; i < events.size(); ++i) {
    PointerEvent e = events[i];
    switch (e.kind) {
      case PointerEventKind::Down: OnDown(e.pointerId, e.position); break;
      case PointerEventKind::Move: OnMove(e.pointerId, e.position, e.delta); break;
      case PointerEventKind::Up: OnRelease(e.pointerId, e.position, e.delta, false); break;
      case PointerEventKind::Cancel: OnRelease(e.pointerId, e.position, e.delta, true); break;
    }
  }
  if (InputField* field = focusedField()) {
    if (!field->IsInteractable()) {
      field->DeactivateInputField();
    } else if (!_input.inputString().empty()) {
      field->ProcessTyping(_input.inputString());
    }
  }
}

void EventSystem::OnDown(int pointerId, glm::vec2 position) {
  if (FindPointer(pointerId)) return;  // Input never presses a held pointer twice; stay safe anyway
  PointerState state;
  state.data.pointerId = pointerId;
  state.data.position = state.data.pressPosition = position;
  state.data.eligibleForClick = true;

  if (Dropdown* list = expandedDropdown()) {
    // The open list lies over everything and takes the press: an option, or the area around it.
    state.onList = true;
    state.list = Handle<Dropdown>(list);
    state.listItem = list->ItemAt(position);
    state.pressedOverUI = true;
    _pointers.push_back(state);
    if (InputField* field = focusedField()) field->DeactivateInputField();
    return;
  }

  Handle<GameObject> hit = RaycastTopmost(position);
  GameObject* hitObject = hit.Get();
  GameObject* downHandler = FindHandlerUpwards<IPointerDownHandler>(hitObject);
  GameObject* clickHandler = FindHandlerUpwards<IPointerClickHandler>(hitObject);
  state.pressedOverUI = hitObject != nullptr;
  state.data.pointerCurrentRaycast = hit;
  state.data.pointerPress = Handle<GameObject>(downHandler ? downHandler : clickHandler);
  state.data.pointerDrag = Handle<GameObject>(FindHandlerUpwards<IDragHandler>(hitObject));
  state.clickTarget = Handle<GameObject>(clickHandler);
  _pointers.push_back(state);

  // A press anywhere but on the focused field ends its edit.
  if (InputField* field = focusedField(); field && &field->gameObject() != clickHandler) field->DeactivateInputField();
  if (downHandler) {
    PointerEventData data = state.data;
    Deliver<IPointerDownHandler>(_world, data.pointerPress, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  }
}

void EventSystem::OnMove(int pointerId, glm::vec2 position, glm::vec2 delta) {
  PointerState* s = FindPointer(pointerId);
  if (!s || s->released) return;
  s->data.position = position;
  s->data.delta = delta;
  if (s->onList) return;  // a press on an open list does not drag
  s->data.pointerCurrentRaycast = RaycastTopmost(position);
  if (!s->data.pointerDrag.IsAlive()) return;

  if (!s->data.dragging) {
    glm::vec2 travel = position - s->data.pressPosition;
    if (travel.x * travel.x + travel.y * travel.y < pixelDragThreshold * pixelDragThreshold) return;
    s->data.dragging = true;
    if (!(s->data.pointerPress == s->data.pointerDrag)) {
      // Another element takes the gesture over (a list dragged from one of its buttons): the
      // pressed element is released and will not be clicked.
      PointerEventData data = s->data;
      s->data.pointerPress.Reset();
      s->data.eligibleForClick = false;
      Deliver<IPointerUpHandler>(_world, data.pointerPress, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      s = FindPointer(pointerId);  // handlers ran: look the state up again
      if (!s) return;
    }
    PointerEventData data = s->data;
    Deliver<IBeginDragHandler>(_world, data.pointerDrag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    s = FindPointer(pointerId);
    if (!s) return;
  }
  PointerEventData data = s->data;
  Deliver<IDragHandler>(_world, data.pointerDrag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::OnRelease(int pointerId, glm::vec2 position, glm::vec2 delta, bool canceled) {
  PointerState* s = FindPointer(pointerId);
  if (!s || s->released) return;  // a release of a pointer that is not down: nothing to end
  s->released = true;
  s->data.position = position;
  s->data.delta = delta;

  if (s->onList) {
    Dropdown* list = s->list.Get();
    int item = s->listItem;
    if (!list || canceled) return;
    if (item < 0) {
      list->Hide();
    } else if (list->ItemAt(position) == item) {
      list->ChooseOption(item);
    }
    return;
  }

  Handle<GameObject> hit = RaycastTopmost(position);
  s->data.pointerCurrentRaycast = hit;
  PointerEventData data = s->data;
  Handle<GameObject> clickTarget = s->clickTarget;
  data.eligibleForClick = data.eligibleForClick && !canceled;

  Deliver<IPointerUpHandler>(_world, data.pointerPress, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (data.eligibleForClick && clickTarget.IsAlive() &&
      FindHandlerUpwards<IPointerClickHandler>(hit.Get()) == clickTarget.Get()) {
    _lastClick = clickTarget;
    ++_clickCount;
    Deliver<IPointerClickHandler>(_world, clickTarget, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) {
    if (!canceled) {
      Handle<GameObject> dropTarget(FindHandlerUpwards<IDropHandler>(hit.Get()));
      Deliver<IDropHandler>(_world, dropTarget, "OnDrop", [&](IDropHandler& h) { h.OnDrop(data); });
    }
    Deliver<IEndDragHandler>(_world, data.pointerDrag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
}

}  // namespace Engine
