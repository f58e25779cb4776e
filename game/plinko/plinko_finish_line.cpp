/*
 * Ends the run at the first touch: the finish is announced, then the pay, and a routine starts the
 * spill after a delay. Thrown balls take a separate path through the trigger.
 */
#include "game/plinko/plinko_finish_line.h"

#include "engine/core/world.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"
#include "framework/events/plinko_economy_events.h"
#include "framework/utility/behaviour_utility.h"
#include "game/plinko/plinko_manager.h"
#include "game/plinko/thrown_ball.h"

namespace Zephlark::Game::Plinko {

void FinishLine::OnInteract() {
  if (_passed) return;
  // Set before the events go out, so a listener that leads back here cannot be paid again.
  _passed = true;
  Orlimo::EventBus<Orlimo::FinishPassedEvent>::Emit(this, Orlimo::FinishPassedEvent{});
  Orlimo::EventBus<Orlimo::ResourceChangeEvent>::Emit(
      this, Orlimo::ResourceChangeEvent(ResourceKey, static_cast<float>(givenMoney)));
  StartRoutine(StartSpillAfter());
}

Engine::Routine FinishLine::StartSpillAfter() {
  co_await Engine::WaitForSeconds(SpillDelaySeconds);
  // Looked up after the wait, not before it.
  if (PlinkoManager* manager = PlinkoManager::Instance()) manager->SpillBalls();
}

void FinishLine::OnTriggerEntered(Engine::Collider& other) {
  WithThrownBall(other, [](IThrownBall& ball) { ball.PlayDisappearAnimation(); });
}

}  // namespace Zephlark::Game::Plinko
