/*
 * Walks from an object up to its root, folding every active canvas group on the way into one
 * combined state.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace Engine {

CanvasGroupState EffectiveCanvasGroupState(const GameObject& object) {
  CanvasGroupState state;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c);
      if (!group || !group->isActiveAndEnabled()) continue;
      state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      // Acted on after the inner loop, so other groups on this same object still count.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return state;
}

}  // namespace Engine
