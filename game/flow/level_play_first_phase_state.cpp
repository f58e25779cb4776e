/*
 * Holds the finish-line subscription only while the state is entered: entry opens the play menu
 * and adds the listener, the handler asks the owning machine for its next state, and exit removes
 * the listener so later passes are not handled here.
 */
#include "game/flow/level_play_first_phase_state.h"

#include "framework/events/event_bus.h"
#include "game/flow/level_play_menu.h"
#include "game/flow/owning_machine.h"

namespace Zephlark::Game {

using namespace Orlimo;

void LevelPlayFirstPhaseState::Setup(Orlimo::StateMachine& stateMachine) {
  CameraChangerState::Setup(stateMachine);
  EventBus<FinishPassedEvent>::ReserveListeners(4);
}

void LevelPlayFirstPhaseState::OnEnter() {
  LevelPlayMenu::Open();
  EventBus<FinishPassedEvent>::AddListener(Listener());
  CameraChangerState::OnEnter();
}

void LevelPlayFirstPhaseState::OnExit() {
  // The play menu stays open: the Plinko state closes it.
  EventBus<FinishPassedEvent>::RemoveListener(Listener());
}

void LevelPlayFirstPhaseState::OnFinishPassed(EventSender, const FinishPassedEvent&) {
  OwningMachine(*this).TransitionToNextState();
}

}  // namespace Zephlark::Game
