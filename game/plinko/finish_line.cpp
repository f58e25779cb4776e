/*
 * Each interaction emits one FinishLineCrossedEvent, passing this line along; repeats are not
 * filtered out.
 */
#include "game/plinko/finish_line.h"

#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"

namespace Zephlark::Game {

void FinishLine::OnInteract() {
  Orlimo::EventBus<Orlimo::FinishLineCrossedEvent>::Emit(this, Orlimo::FinishLineCrossedEvent{});
}

}  // namespace Zephlark::Game
