#pragma once
// Moves its object with the finger that selected it (see Draggable). Disabling it holds the
// object still without ending the selection; enabled again, it follows the finger's further
// movement from wherever the object is then.

#include "engine/core/world.h"

namespace Engine {

class DragTranslate final : public Behaviour {
 public:
  DragTranslate() { SetFrameMoments(FrameMoment::None); }
};

}  // namespace Engine
