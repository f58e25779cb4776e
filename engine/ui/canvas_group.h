#pragma once
// A canvas group fades, locks or lets pointers through a whole branch of UI at once (a menu hidden
// by alpha 0 that must not take taps). Groups on an object and its parents combine: alphas
// multiply, interactable and blocksRaycasts must hold on every group, up to a group that ignores
// its parents. A disabled group has no effect.

#include "engine/core/component.h"

namespace Engine {

class GameObject;

class CanvasGroup final : public Behaviour {
 public:
  CanvasGroup() { SetFrameMoments(FrameMoment::None); }

  // Opacity applied to everything below (0..1).
  float alpha = 1.0f;
  // Controls below react to presses only while this holds.
  bool interactable = true;
  // While false, the elements below are invisible to the pointer: presses go to what lies beneath.
  bool blocksRaycasts = true;
  // Stops the combination here: the groups above this one have no effect below it.
  bool ignoreParentGroups = false;
};

// The combined effect of the enabled canvas groups on this object and its parents.
struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
CanvasGroupState EffectiveCanvasGroupState(const GameObject& object);

}  // namespace Engine
