#include "game/flow/start_ui.h"

#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"

namespace Zephlark::Game {

void StartUI::OnPointerDown(const Engine::PointerEventData&) {
  if (_isStarted) return;
  Orlimo::EventBus<Orlimo::TappedToPlayEvent>::Emit(this, Orlimo::TappedToPlayEvent{});
  _isStarted = true;
}

}  // namespace Zephlark::Game
