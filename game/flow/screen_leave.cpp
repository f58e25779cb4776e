/*
 * Three behaviours that turn a close or a next-level request into motion or alpha. The slide keeps
 * no clock and follows the menu's own close progress; the other two subscribe to
 * NextLevelRequestedEvent while enabled, restart an age when it arrives and advance it on unscaled
 * time. Each one puts itself back to its starting look when it is disabled or enabled again.
 */
#include "game/flow/screen_leave.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Game {

void SlideOutOnClose::OnEnabled() {
  _menu = Engine::Handle<Orlimo::Menu<>>(gameObject().GetComponentInParent<Orlimo::Menu<>>(true));
  _rect = Engine::Handle<Engine::RectTransform>(GetComponent<Engine::RectTransform>());
  // The place is read on each enable, so the element must be standing at rest by then; OnDisabled
  // moves it back for that reason.
  if (const Engine::RectTransform* rect = _rect.Get()) _home = rect->anchoredPosition;
}

void SlideOutOnClose::OnFrame() {
  const Orlimo::Menu<>* menu = _menu.Get();
  if (menu && menu->IsClosing()) Place(menu->CloseProgress());
}

void SlideOutOnClose::OnDisabled() { Place(0.0f); }

void SlideOutOnClose::Place(float progress) {
  Engine::RectTransform* rect = _rect.Get();
  if (!rect) return;
  // Halfway through the close only a quarter of the offset is covered, 105 of the default 420
  // units.
  const float eased = progress * progress;  // slow away, then quick
  rect->anchoredPosition = _home + offset * eased;
}

void FadeOutOnNextLevel::OnEnabled() {
  _age = -1.0f;
  Orlimo::EventBus<Orlimo::NextLevelRequestedEvent>::AddListener(Listener());
}

void FadeOutOnNextLevel::OnDisabled() {
  Orlimo::EventBus<Orlimo::NextLevelRequestedEvent>::RemoveListener(Listener());
  _age = -1.0f;
  // A finished fade leaves the group at alpha 0 with its input off, so all three are restored for
  // the next showing.
  if (Engine::CanvasGroup* g = group.Get()) {
    g->alpha = 1.0f;
    g->interactable = true;
    g->blocksRaycasts = true;
  }
}

void FadeOutOnNextLevel::OnNextLevelRequested(const Orlimo::NextLevelRequestedEvent&) {
  // Any age from 0 up means leaving, so this alone starts the fade in OnFrame.
  _age = 0.0f;
  if (Engine::CanvasGroup* g = group.Get()) {
    g->interactable = false;
    g->blocksRaycasts = false;
  }
}

void FadeOutOnNextLevel::OnFrame() {
  if (!IsLeaving()) return;
  _age += world().time().unscaledDeltaTime();
  // Held at 1 once the time is up, which keeps alpha at 0 until the canvas is disabled.
  const float t = seconds > 0.0f ? std::min(1.0f, _age / seconds) : 1.0f;
  if (Engine::CanvasGroup* g = group.Get()) g->alpha = (1.0f - t) * (1.0f - t);
}

void LevelChangeVeil::OnEnabled() {
  _falling = false;
  _age = 0.0f;
  Orlimo::EventBus<Orlimo::NextLevelRequestedEvent>::AddListener(Listener());
  // Age 0 while lifting gives a cover of 1, so the level starts hidden.
  Apply();
}

void LevelChangeVeil::OnDisabled() {
  Orlimo::EventBus<Orlimo::NextLevelRequestedEvent>::RemoveListener(Listener());
}

void LevelChangeVeil::OnNextLevelRequested(const Orlimo::NextLevelRequestedEvent&) {
  _falling = true;
  _age = 0.0f;
}

void LevelChangeVeil::OnFrame() {
  const float span = _falling ? fallSeconds : liftSeconds;
  // The frame that crosses the span still applies its clamped end value; later frames have nothing
  // left to do.
  if (_age >= span) return;
  _age += world().time().unscaledDeltaTime();
  Apply();
}

float LevelChangeVeil::Cover() const {
  const float span = _falling ? fallSeconds : liftSeconds;
  const float t = span > 0.0f ? std::clamp(_age / span, 0.0f, 1.0f) : 1.0f;
  // Eases at both ends: a quarter of the way down the cover is about 0.16, halfway it is 0.5.
  if (_falling) return t * t * (3.0f - 2.0f * t);
  return (1.0f - t) * (1.0f - t);  // the new level shows through quickly
}

void LevelChangeVeil::Apply() {
  if (Engine::CanvasGroup* g = group.Get()) {
    // The veil lies over the screens, so its input stays off at any cover and presses reach what
    // is below.
    g->alpha = Cover();
    g->interactable = false;
    g->blocksRaycasts = false;
  }
}

}  // namespace Zephlark::Game
