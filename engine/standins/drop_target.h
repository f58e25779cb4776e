#pragma once
// A place a dragged object can be dropped on (a slot, an out-of-bounds area). Its pick shape
// follows the same rule as Draggable's, leaving out the dragged object's own renderers.

#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/standins/callback_list.h"
#include "engine/standins/finger.h"

namespace Engine {

class DropTarget final : public Behaviour {
 public:
  DropTarget() { SetFrameMoments(FrameMoment::None); }

  glm::vec3 pickCenter{0.0f};
  glm::vec3 pickSize{0.0f};

  // Called with the dropped object when a finger releases a dragged object over this target.
  CallbackList<GameObject&, const Finger&>& dropped() { return _dropped; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class TouchDragLayer;
  CallbackList<GameObject&, const Finger&> _dropped;
};

}  // namespace Engine
