#pragma once
// Whether a component is going away with its object: the component, its object or one of the
// object's parents is queued for destruction. The previous level is in that state until the end
// of the frame in which the next level was built, and both exist side by side until then.

#include "engine/core/component.h"

namespace Zephlark::Orlimo {

bool IsBeingDestroyed(const Engine::Component& component);

}  // namespace Zephlark::Orlimo
