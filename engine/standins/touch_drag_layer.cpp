/*
 * Follows each finger from press to release and moves what it holds. PointerDown picks a draggable
 * and fixes a drag plane through it, PointerMove intersects the new ray with that plane and
 * applies the difference, and PointerUp makes the last move, finds a drop target and notifies both
 * sides. The link between finger and draggable is held twice, in the Press and in the draggable's
 * `_selectedBy`, and Release clears both. Objects are kept as handles because listeners may
 * destroy them at any step.
 */
#include "engine/standins/touch_drag_layer.h"

#include <cmath>
#include <limits>

#include "engine/standins/drag_translate.h"
#include "engine/standins/renderer.h"

namespace Engine {

// ---- the components' side ----

void Draggable::OnEnabled() { world().Service<TouchDragLayer>().Add(*this); }

void Draggable::OnDisabled() {
  if (auto* layer = world().FindService<TouchDragLayer>()) {
    layer->Release(*this);
    layer->Remove(*this);
  }
}

void DropTarget::OnEnabled() { world().Service<TouchDragLayer>().Add(*this); }

void DropTarget::OnDisabled() {
  if (auto* layer = world().FindService<TouchDragLayer>()) layer->Remove(*this);
}

// ---- the layer ----

void TouchDragLayer::Remove(Draggable& d) {
  Handle<Draggable> h(d);
  std::erase_if(_draggables, [&](const Handle<Draggable>& x) { return x == h; });
}

void TouchDragLayer::Remove(DropTarget& t) {
  Handle<DropTarget> h(t);
  std::erase_if(_targets, [&](const Handle<DropTarget>& x) { return x == h; });
}

// Does nothing for an unselected draggable. The press itself stays, but with an empty handle, so
// the finger no longer moves the object. If no press is found, listeners get a Finger with only
// its index filled in.
void TouchDragLayer::Release(Draggable& d) {
  if (d._selectedBy < 0) return;
  Finger finger{d._selectedBy, {}, {}};
  if (Press* press = FindPress(d._selectedBy)) {
    finger = press->finger;
    press->draggable.Reset();
  }
  // Cleared before the listeners run: one that disables the draggable comes back here and returns
  // at once, so deselection is not reported twice.
  d._selectedBy = -1;
  d._deselected.Invoke(finger);
}

Camera* TouchDragLayer::ResolveCamera() {
  // The main camera is used only when no camera was set. A set camera whose handle no longer
  // resolves gives null, not the main one.
  Camera* camera = _camera.Id().IsNull() ? Camera::main(_world) : _camera.Get();
  if (!camera && !_warnedNoCamera) {
    _warnedNoCamera = true;
    _world.log().Warning("TouchDragLayer: there is no camera to cast rays from; touches are ignored");
  }
  // Finding a camera rearms the warning, so each later loss is logged once instead of on every
  // touch.
  if (camera) _warnedNoCamera = false;
  return camera;
}

bool TouchDragLayer::RayAt(const glm::vec2& screenPosition, Ray& ray) {
  Camera* camera = ResolveCamera();
  if (!camera) return false;
  ray = camera->ScreenPointToRay(screenPosition);
  return true;
}

TouchDragLayer::Press* TouchDragLayer::FindPress(int finger) {
  for (auto& p : _presses) {
    if (p.finger.index == finger) return &p;
  }
  return nullptr;
}

Draggable* TouchDragLayer::SelectedBy(int finger) const {
  for (const auto& p : _presses) {
    if (p.finger.index == finger) return p.draggable.Get();
  }
  return nullptr;
}

// A pick size above zero on at least one axis gives an explicit box in the object's space.
// Otherwise the box encloses the enabled renderers on and below the object, and with none left it
// is a unit cube at the object's position.
Bounds TouchDragLayer::PickBounds(const GameObject& object, const glm::vec3& pickCenter, const glm::vec3& pickSize,
                                  const GameObject* excluded) {
  if (pickSize.x > 0 || pickSize.y > 0 || pickSize.z > 0) {
    return Bounds(pickCenter, pickSize).Transformed(object.transform().localToWorldMatrix());
  }
  // The renderers are gathered into one list kept between picks, so a touch allocates nothing.
  static thread_local std::vector<Renderer*> renderers;
  renderers.clear();
  object.GetComponentsInChildren(renderers);
  bool any = false;
  Bounds box;
  for (Renderer* r : renderers) {
    if (!r->enabled()) continue;
    if (excluded && r->transform().IsChildOf(excluded->transform())) continue;
    if (any) {
      box.Encapsulate(r->bounds());
    } else {
      // The first box is assigned, not merged, so the default box does not become part of the
      // result.
      box = r->bounds();
      any = true;
    }
  }
  return any ? box : Bounds(object.transform().position(), glm::vec3(1.0f));
}

Draggable* TouchDragLayer::PickDraggable(const glm::vec2& screenPosition) {
  Ray ray;
  if (!RayAt(screenPosition, ray)) return nullptr;
  if (_raycaster) {
    _hits.clear();
    _raycaster(ray, _hits);
    for (GameObject* hit : _hits) {
      // A hit may be on a child, so the draggable is looked for up the hierarchy. Hits without an
      // available one are passed over, so they do not block a draggable behind them.
      Draggable* d = hit ? hit->GetComponentInParent<Draggable>() : nullptr;
      if (d && d->isActiveAndEnabled() && !d->isSelected()) return d;
    }
    return nullptr;
  }
  Draggable* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& h : _draggables) {
    Draggable* d = h.Get();
    if (!d || !d->isActiveAndEnabled() || d->isSelected()) continue;
    float distance = 0.0f;
    // With the strict comparison, of two boxes at equal distance the one listed earlier wins.
    if (PickBounds(d->gameObject(), d->pickCenter, d->pickSize).IntersectRay(ray, &distance) && distance < bestDistance) {
      best = d;
      bestDistance = distance;
    }
  }
  return best;
}

DropTarget* TouchDragLayer::PickDropTarget(const glm::vec2& screenPosition, const GameObject* dragged) {
  Ray ray;
  if (!RayAt(screenPosition, ray)) return nullptr;
  if (_raycaster) {
    _hits.clear();
    _raycaster(ray, _hits);
    for (GameObject* hit : _hits) {
      // The dragged object usually lies under the finger itself, so its own hits are skipped to
      // reach the target behind it.
      if (!hit || (dragged && hit->transform().IsChildOf(dragged->transform()))) continue;
      DropTarget* t = hit->GetComponentInParent<DropTarget>();
      if (t && t->isActiveAndEnabled()) return t;
    }
    return nullptr;
  }
  DropTarget* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& h : _targets) {
    DropTarget* t = h.Get();
    if (!t || !t->isActiveAndEnabled()) continue;
    if (dragged && t->transform().IsChildOf(dragged->transform())) continue;
    float distance = 0.0f;
    Bounds box = PickBounds(t->gameObject(), t->pickCenter, t->pickSize, dragged);
    if (box.IntersectRay(ray, &distance) && distance < bestDistance) {
      best = t;
      bestDistance = distance;
    }
  }
  return best;
}

bool TouchDragLayer::PlanePoint(const Press& press, const Ray& ray, glm::vec3& point) const {
  float facing = glm::dot(ray.direction, press.planeNormal);
  if (std::fabs(facing) < 1e-6f) return false;  // the ray runs along the plane
  // For a ray from (0,10,0) along (0,-1,0) and a plane at y = 2 facing +y, this is -8 / -1 = 8,
  // giving the point (0,2,0). Since the direction has unit length, t is a distance.
  float t = glm::dot(press.planePoint - ray.origin, press.planeNormal) / facing;
  if (t < 0.0f) return false;  // the plane is behind the camera
  point = ray.GetPoint(t);
  return true;
}

void TouchDragLayer::PointerDown(int finger, const glm::vec2& screenPosition) {
  if (FindPress(finger)) return;  // the same finger cannot go down twice
  Press press;
  press.finger = {finger, screenPosition, screenPosition};
  Draggable* d = PickDraggable(screenPosition);
  if (d) {
    press.draggable = Handle<Draggable>(d);
    press.planePoint = d->transform().position();
    float length = glm::length(d->planeNormal);
    press.planeNormal = length > 0 ? d->planeNormal / length : glm::vec3(0, 1, 0);
    Ray ray;
    // If the ray misses the plane, no last point is kept, and the first later hit only sets the
    // reference without moving the object.
    if (RayAt(screenPosition, ray)) press.hasLastPoint = PlanePoint(press, ray, press.lastPoint);
    d->_selectedBy = finger;
  }
  // A press is stored even when nothing was picked, so a repeated down of that finger is ignored.
  // It is stored before the listeners run, so SelectedBy and Release already find it.
  _presses.push_back(press);
  if (d) d->_selected.Invoke(press.finger);
}

void TouchDragLayer::MoveSelection(Press& press) {
  Draggable* d = press.draggable.Get();
  if (!d) return;
  Ray ray;
  glm::vec3 point;
  if (!RayAt(press.finger.screenPosition, ray) || !PlanePoint(press, ray, point)) return;
  // The finger's movement is applied as a delta, so the grab point stays under the finger and a
  // DragTranslate enabled again later does not snap the object back to it.
  auto* mover = d->GetComponent<DragTranslate>();
  // From a last point of (1,0,2) to a new one of (1.5,0,2), the step is (0.5,0,0). The last point
  // advances below even when no step is applied.
  if (press.hasLastPoint && mover && mover->isActiveAndEnabled()) d->transform().Translate(point - press.lastPoint);
  press.lastPoint = point;
  press.hasLastPoint = true;
}

void TouchDragLayer::PointerMove(int finger, const glm::vec2& screenPosition) {
  Press* press = FindPress(finger);
  if (!press) return;
  press->finger.screenPosition = screenPosition;
  MoveSelection(*press);
}

void TouchDragLayer::PointerUp(int finger, const glm::vec2& screenPosition) {
  Press* press = FindPress(finger);
  if (!press) return;
  press->finger.screenPosition = screenPosition;
  MoveSelection(*press);
  // Copies are taken because a listener may press another finger, which can grow `_presses` and
  // leave `press` dangling; it is not used after this block of copies.
  const Finger info = press->finger;
  Handle<Draggable> dragged = press->draggable;
  if (Draggable* d = dragged.Get()) {
    // The press stays listed while the listeners run, so a draggable disabled by one of them
    // still reports this finger when it is deselected.
    Handle<GameObject> draggedObject(d->gameObject());
    // The target is chosen after the final move and before any listener runs, then checked again
    // through its handle before it is told of the drop.
    DropTarget* target = PickDropTarget(screenPosition, &d->gameObject());
    Handle<DropTarget> targetHandle(target);
    Handle<GameObject> targetObject(target ? &target->gameObject() : nullptr);
    d->_dropped.Invoke(targetObject.Get(), info);
    if (DropTarget* t = targetHandle.Get(); t && t->isActiveAndEnabled()) {
      if (GameObject* go = draggedObject.Get()) t->_dropped.Invoke(*go, info);
    }
    // A listener that disabled the draggable has already released it; the finger check avoids a
    // second deselection.
    if (Draggable* still = dragged.Get(); still && still->_selectedBy == finger) Release(*still);
  }
  // Removal goes by finger index, which still holds if the entries have moved in the meantime.
  std::erase_if(_presses, [&](const Press& p) { return p.finger.index == finger; });
}

}  // namespace Engine
