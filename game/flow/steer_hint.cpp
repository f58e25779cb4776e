/*
 * Decides on enable whether the hint is still wanted, and only then subscribes to the finish line
 * and to the runner's input. OnFrame swings the hand while the hint is visible; a long enough drag
 * saves the lesson and hides it, and the finish hides it without saving. OnDisabled undoes just
 * the subscriptions that were made, tracked by two flags.
 */
#include "game/flow/steer_hint.h"

#include <cmath>
#include <numbers>

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/events/event_bus.h"
#include "framework/input/single_pointer_runner_input_handler.h"
#include "game/flow/level_services.h"

namespace Zephlark::Game {

void SteerHint::OnEnabled() {
  Engine::GameObject* shown = hint.Get();
  if (!shown) return;
  // The index counts from 0: index 2 is level 3 and still shows the hint, index 3 is level 4 and
  // does not.
  const int levelNumber = ActiveLevelLoader("SteerHint").VirtualCurrentLevelIndex() + 1;
  const bool learned = world().preferences().GetInt(SteeredKey, 0) != 0;
  if (learned || levelNumber > LastHintLevel) {
    shown->SetActive(false);
    // Leaves before any subscription, so both flags stay false and OnDisabled has nothing to undo.
    return;
  }
  if (Engine::RectTransform* h = hand.Get()) _handRestX = h->anchoredPosition.x;
  _shownFor = 0.0f;
  shown->SetActive(true);
  Orlimo::EventBus<Orlimo::FinishPassedEvent>::AddListener(
      Orlimo::EventListener<Orlimo::FinishPassedEvent>::Of<&SteerHint::OnFinishPassed>(this));
  _finishHeard = true;
  if (auto* input = world().FindObjectOfType<Orlimo::SinglePointerRunnerInputHandler>()) {
    _input = Engine::Handle<Orlimo::SinglePointerRunnerInputHandler>(input);
    input->AddListener(this);
    _listening = true;
  }
}

void SteerHint::OnDisabled() {
  if (Orlimo::SinglePointerRunnerInputHandler* input = _input.Get(); input && _listening) input->RemoveListener(this);
  _listening = false;
  // The bus may already be gone when the scene is torn down, so it is touched only while its
  // module exists.
  if (_finishHeard && Orlimo::EventBusConfigModule::TryGetInstance()) {
    Orlimo::EventBus<Orlimo::FinishPassedEvent>::RemoveListener(
        Orlimo::EventListener<Orlimo::FinishPassedEvent>::Of<&SteerHint::OnFinishPassed>(this));
  }
  _finishHeard = false;
}

bool SteerHint::IsShown() const {
  const Engine::GameObject* shown = hint.Get();
  return shown && shown->activeInHierarchy();
}

void SteerHint::OnFrame() {
  if (!IsShown()) return;
  _shownFor += world().time().deltaTime();
  if (Engine::RectTransform* h = hand.Get()) {
    // One full sine per SwingSeconds: the hand is 150 units right of rest at 0.4 s, back at 0.8 s
    // and 150 units left at 1.2 s.
    const float phase = 2.0f * std::numbers::pi_v<float> * _shownFor / SwingSeconds;
    h->anchoredPosition.x = _handRestX + SwingUnits * std::sin(phase);
  }
}

void SteerHint::OnDrag(glm::vec2 cumulativeDrag) {
  // Either direction counts, so -0.1 inches is enough and 0.05 is not. Drags made while the hint
  // is hidden teach nothing and are not saved.
  if (std::fabs(cumulativeDrag.x) < MinDragInches || !IsShown()) return;
  world().preferences().SetInt(SteeredKey, 1);
  Hide();
}

void SteerHint::Hide() {
  if (Engine::GameObject* shown = hint.Get()) shown->SetActive(false);
}

}  // namespace Zephlark::Game
