#include "game/flow/start_ui.h"

#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"
#include "framework/input/single_pointer_runner_input_handler.h"

namespace Zephlark::Game {

void StartUI::OnPointerDown(const Engine::PointerEventData& eventData) {
  if (_isStarted) return;
  Orlimo::EventBus<Orlimo::TappedToPlayEvent>::Emit(this, Orlimo::TappedToPlayEvent{});
  _isStarted = true;
  // The run has begun under the finger: the same finger steers it, from where it was pressed.
  auto* events = world().FindService<Engine::EventSystem>();
  auto* steering = world().FindObjectOfType<Orlimo::SinglePointerRunnerInputHandler>();
  if (events && steering) events->HandOverPress(eventData.pointerId, steering->gameObject());
}

}  // namespace Zephlark::Game
