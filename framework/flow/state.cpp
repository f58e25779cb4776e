#include "framework/flow/state.h"

#include "framework/flow/state_machine.h"

namespace Zephlark::Orlimo {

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
