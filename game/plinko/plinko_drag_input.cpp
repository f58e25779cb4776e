/*
 * Carries pointer events from the input service to the touch drag layer and lends that layer a
 * physics ray to pick with. OnEnabled installs the ray callback, OnFrame forwards the events in
 * order, and OnDisabled removes the callback. The list of open presses links the frames: it holds
 * each pointer's start until its release or cancel.
 */
#include "game/plinko/plinko_drag_input.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/standins/touch_drag_layer.h"
#include "engine/ui/event_system.h"
#include "game/plinko/plinko_layers.h"

namespace Zephlark::Game {

namespace {
template <class T>
std::vector<T> RoomFor(size_t count) {
  std::vector<T> list;
  list.reserve(count);
  return list;
}
}  // namespace

void PlinkoDragInput::OnEnabled() {
  Engine::World& w = world();
  // The ray's hits go to a list the picker keeps, so a drag allocates nothing.
  w.Service<Engine::TouchDragLayer>().SetRaycaster(
      [&w, rayHits = RoomFor<Engine::RaycastHit>(16)](const Engine::Ray& ray,
                                                      std::vector<Engine::GameObject*>& hits) mutable {
        // Collide makes the ray report trigger colliders too, which the sacks use to catch balls.
        w.Service<Engine::PhysicsWorld>().RaycastAllNonAlloc(ray.origin, ray.direction, rayHits,
                                                             Engine::PhysicsWorld::Infinity, PlinkoLayers::DragMask,
                                                             Engine::QueryTriggerInteraction::Collide);
        for (const Engine::RaycastHit& hit : rayHits) {
          if (Engine::Collider* collider = hit.collider.Get()) hits.push_back(&collider->gameObject());
        }
      });
  // Created now, so it routes this frame's pointers before every-frame calls read them.
  w.Service<Engine::EventSystem>();
}

void PlinkoDragInput::OnDisabled() {
  // FindService may return null, so disabling does not create a layer just to clear its callback.
  if (auto* layer = world().FindService<Engine::TouchDragLayer>()) layer->SetRaycaster(nullptr);
  _presses.clear();
}

void PlinkoDragInput::OnFrame() {
  Engine::World& w = world();
  auto& input = w.Service<Engine::Input>();
  auto& ui = w.Service<Engine::EventSystem>();
  auto& layer = w.Service<Engine::TouchDragLayer>();
  for (const Engine::PointerEvent& e : input.FramePointerEvents()) {
    // Skips the pointer's whole gesture, its release included, even after it has moved off the UI.
    if (ui.PressStartedOverUI(e.pointerId)) continue;
    auto press = std::find_if(_presses.begin(), _presses.end(), [&](const Press& p) { return p.pointerId == e.pointerId; });
    switch (e.kind) {
      case Engine::PointerEventKind::Down:
        // A repeated Down for a pointer already held keeps the first start position.
        if (press == _presses.end()) _presses.push_back({e.pointerId, e.position});
        layer.PointerDown(e.pointerId, e.position);
        break;
      case Engine::PointerEventKind::Move:
        layer.PointerMove(e.pointerId, e.position);
        break;
      case Engine::PointerEventKind::Up:
        layer.PointerUp(e.pointerId, e.position);
        if (press != _presses.end()) _presses.erase(press);
        break;
      case Engine::PointerEventKind::Cancel:
        // A press begun at (100, 200) and cancelled at (300, 400) is released at (100, 200). With
        // no recorded press, the event's own position is used.
        layer.PointerUp(e.pointerId, press != _presses.end() ? press->start : e.position);
        if (press != _presses.end()) _presses.erase(press);
        break;
    }
  }
}

}  // namespace Zephlark::Game
