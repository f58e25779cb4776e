#pragma once
// Lets a finger pick the object on the touch drag layer. While one is selected, an enabled
// DragTranslate on the same object moves it with the finger; releasing the finger drops it on
// the DropTarget under the finger, if any. The pick shape is the local box (pickCenter,
// pickSize) when pickSize is set, else the bounds of the object's renderers (children included),
// else a unit cube at the object's position. Disabling it while selected deselects it.

#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/standins/callback_list.h"
#include "engine/standins/finger.h"

namespace Engine {

class Draggable final : public Behaviour {
 public:
  Draggable() { SetFrameMoments(FrameMoment::None); }

  glm::vec3 pickCenter{0.0f};
  glm::vec3 pickSize{0.0f};
  // The object is dragged in the plane through its position at selection with this normal
  // (world space); the default keeps its height.
  glm::vec3 planeNormal{0.0f, 1.0f, 0.0f};

  bool isSelected() const { return _selectedBy >= 0; }
  // The finger holding it, or -1.
  int selectingFinger() const { return _selectedBy; }

  CallbackList<const Finger&>& selected() { return _selected; }
  CallbackList<const Finger&>& deselected() { return _deselected; }
  // On release: the drop target's object under the finger, or nullptr when there was none.
  CallbackList<GameObject*, const Finger&>& dropped() { return _dropped; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class TouchDragLayer;
  CallbackList<const Finger&> _selected;
  CallbackList<const Finger&> _deselected;
  CallbackList<GameObject*, const Finger&> _dropped;
  int _selectedBy = -1;
};

}  // namespace Engine
