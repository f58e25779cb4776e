/*
 * Looks for a queued destruction on the component itself, then on its own object and each parent
 * up to the root.
 */
#include "framework/flow/teardown.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Zephlark::Orlimo {

bool IsBeingDestroyed(const Engine::Component& component) {
  if (component.IsDestroyQueued()) return true;
  for (const Engine::Transform* t = &component.transform(); t; t = t->parent()) {
    if (t->gameObject().IsDestroyQueued()) return true;
  }
  return false;
}

}  // namespace Zephlark::Orlimo
