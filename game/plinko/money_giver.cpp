/*
 * Sends the amount out on the event bus, cut toward zero: 2.9 goes as 2, -2.9 as -2.
 */
#include "game/plinko/money_giver.h"

#include <cmath>

#include "framework/events/event_bus.h"
#include "framework/events/plinko_economy_events.h"

namespace Zephlark::Game {

void MoneyGiver::GiveMoney() {
  Orlimo::EventBus<Orlimo::ResourceChangeEvent>::Emit(this, Orlimo::ResourceChangeEvent(ResourceKey, std::trunc(amount)));
}

}  // namespace Zephlark::Game
