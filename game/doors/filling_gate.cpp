/*
 * Adds the amounts announced on the event bus to a fill level, shows the level through the
 * filler's animator and opens stages as it rises. The bus listener is held from enable to disable.
 * The animator is fetched on the first frame, so an addition before that changes the value without
 * moving the animation.
 */
#include "game/doors/filling_gate.h"

#include "engine/standins/animator.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Game {

using AddedListener = Orlimo::EventListener<Orlimo::FillingCollectibleAddedToGateEvent>;
using AddedBus = Orlimo::EventBus<Orlimo::FillingCollectibleAddedToGateEvent>;

void FillingGate::OnEnabled() { AddedBus::AddListener(AddedListener::Of<&FillingGate::OnFillingCollectibleAddedToGate>(this)); }

void FillingGate::OnDisabled() {
  AddedBus::RemoveListener(AddedListener::Of<&FillingGate::OnFillingCollectibleAddedToGate>(this));
}

void FillingGate::OnFirstFrame() {
  if (Engine::GameObject* filler = fillerObject.Get()) fillerAnimator = filler->GetComponent<Engine::Animator>();
}

void FillingGate::OnFillingCollectibleAddedToGate(const Orlimo::FillingCollectibleAddedToGateEvent& e) {
  FillGate(e.fillValue);
}

void FillingGate::FillGate(float increase) {
  // The test comes before the addition: 95 plus 10 gives 105 and an animator value of 1.05, and
  // the next addition is ignored.
  if (value < MaxValue) {
    value += increase;
    if (Engine::Animator* animator = fillerAnimator.Get()) animator->SetFloat(GateFilling, value / MaxValue);
  }
  CheckFillAmount();
}

void FillingGate::CheckFillAmount() {
  if (value >= FirstGateThreshold) isFirstGateAvailable = true;
  if (value >= SecondGateThreshold) isSecondGateAvailable = true;
  if (value >= ThirdGateThreshold) isThirdGateAvailable = true;
}

}  // namespace Zephlark::Game
