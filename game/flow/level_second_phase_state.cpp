/*
 * Listens for finish-line passes between entry and exit and moves the machine on at one. A derived
 * handler that skips the transition keeps the state current and listening.
 */
#include "game/flow/level_second_phase_state.h"

#include "framework/events/event_bus.h"
#include "game/flow/owning_machine.h"

namespace Zephlark::Game {

using namespace Orlimo;

void LevelSecondPhaseState::OnEnter() {
  CameraChangerState::OnEnter();
  EventBus<FinishPassedEvent>::AddListener(Listener());
}

void LevelSecondPhaseState::OnExit() { EventBus<FinishPassedEvent>::RemoveListener(Listener()); }

void LevelSecondPhaseState::OnFinishPassed(EventSender, const FinishPassedEvent&) {
  OwningMachine(*this).TransitionToNextState();
}

}  // namespace Zephlark::Game
