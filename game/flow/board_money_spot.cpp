/*
 * Puts the counter at its run position each time the component is enabled and at its board
 * position on a passed finish, listening only while enabled.
 */
#include "game/flow/board_money_spot.h"

#include "framework/events/event_bus.h"

namespace Zephlark::Game {

void BoardMoneySpot::OnEnabled() {
  Place(runPosition);
  Orlimo::EventBus<Orlimo::FinishPassedEvent>::AddListener(FinishListener());
}

void BoardMoneySpot::OnDisabled() { Orlimo::EventBus<Orlimo::FinishPassedEvent>::RemoveListener(FinishListener()); }

void BoardMoneySpot::Place(glm::vec2 at) {
  if (Engine::RectTransform* rect = counter.Get()) rect->anchoredPosition = at;
}

void BoardMoneySpot::OnFinishPassed(const Orlimo::FinishPassedEvent&) { Place(boardPosition); }

}  // namespace Zephlark::Game
