/*
 * Carries out the machine's calls on a state: Setup stores the machine and disables the state,
 * then Enter and Exit switch the flag before running the hook.
 */
#include "framework/flow/state.h"

#include "framework/flow/state_machine.h"

namespace Zephlark::Orlimo {

Orlimo::StateMachine* State::StateMachine() const { return _stateMachine.Get(); }

void State::Setup(Orlimo::StateMachine& stateMachine) {
  _stateMachine = &stateMachine;
  SetEnabled(false);
}

void State::Enter() {
  SetEnabled(true);
  OnEnter();
}

void State::Exit() {
  SetEnabled(false);
  OnExit();
}

}  // namespace Zephlark::Orlimo
