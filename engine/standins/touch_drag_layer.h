#pragma once
// The touch drag layer: fingers select Draggable objects through a ray from the camera, drag them
// in a plane and drop them on DropTargets. It is driven by calls (PointerDown / PointerMove /
// PointerUp with screen pixels, origin bottom-left), so the app, the UI or a test can feed it.
//
// What a ray meets is found by the raycaster when one is set (physics: every hit, nearest
// first), otherwise by testing the pick boxes of the enabled Draggables and DropTargets.
//
// On release, in this order: the final move; the draggable's dropped listeners (with the target's
// object or nullptr); the target's dropped listeners (with the dragged object); the deselected
// listeners. A listener may disable or destroy either side; what is gone is skipped.

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/standins/bounds.h"
#include "engine/standins/draggable.h"
#include "engine/standins/drop_target.h"
#include "engine/standins/finger.h"
#include "engine/standins/ray.h"

namespace Engine {

class TouchDragLayer final : public WorldService {
 public:
  // Fills `hits` with the objects the ray meets, nearest first.
  using Raycaster = std::function<void(const Ray& ray, std::vector<GameObject*>& hits)>;

  // Room for a board's draggables, drop targets and ray hits, made with the layer: enabling a
  // board's sacks or picking one up in play allocates nothing.
  static constexpr size_t Room = 32;
  explicit TouchDragLayer(World& world) : _world(world) {
    _presses.reserve(4);
    _draggables.reserve(Room);
    _targets.reserve(Room);
    _hits.reserve(Room);
  }

  void SetRaycaster(Raycaster raycaster) { _raycaster = std::move(raycaster); }
  // The camera rays come from; empty: the main camera at the time of each event.
  void SetCamera(Handle<Camera> camera) { _camera = camera; }

  void PointerDown(int finger, const glm::vec2& screenPosition);
  void PointerMove(int finger, const glm::vec2& screenPosition);
  void PointerUp(int finger, const glm::vec2& screenPosition);

  // What the finger holds, or nullptr.
  Draggable* SelectedBy(int finger) const;
  // The nearest enabled, unselected draggable under the screen point.
  Draggable* PickDraggable(const glm::vec2& screenPosition);
  // The nearest enabled drop target under the screen point, ignoring the object `dragged` and
  // everything below it.
  DropTarget* PickDropTarget(const glm::vec2& screenPosition, const GameObject* dragged);

  // The world box a draggable or drop target is picked by (see Draggable), leaving out the
  // renderers of `excluded` and its children.
  static Bounds PickBounds(const GameObject& object, const glm::vec3& pickCenter, const glm::vec3& pickSize,
                           const GameObject* excluded = nullptr);

 private:
  friend class Draggable;
  friend class DropTarget;
  struct Press {
    Finger finger;
    Handle<Draggable> draggable;
    glm::vec3 planePoint{0.0f};
    glm::vec3 planeNormal{0.0f, 1.0f, 0.0f};
    glm::vec3 lastPoint{0.0f};
    bool hasLastPoint = false;
  };

  void Add(Draggable& d) { _draggables.push_back(Handle<Draggable>(d)); }
  void Add(DropTarget& t) { _targets.push_back(Handle<DropTarget>(t)); }
  void Remove(Draggable& d);
  void Remove(DropTarget& t);
  // Ends the draggable's selection now (its deselected listeners run).
  void Release(Draggable& d);

  Camera* ResolveCamera();
  bool RayAt(const glm::vec2& screenPosition, Ray& ray);
  Press* FindPress(int finger);
  bool PlanePoint(const Press& press, const Ray& ray, glm::vec3& point) const;
  void MoveSelection(Press& press);

  World& _world;
  Raycaster _raycaster;
  Handle<Camera> _camera;
  std::vector<Press> _presses;
  std::vector<Handle<Draggable>> _draggables;
  std::vector<Handle<DropTarget>> _targets;
  std::vector<GameObject*> _hits;
  bool _warnedNoCamera = false;
};

}  // namespace Engine
