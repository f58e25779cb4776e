#include "framework/flow/state_machine.h"

#include <stdexcept>
#include <string>

#include "framework/core/orlimo_exception.h"
#include "framework/flow/state.h"

namespace Zephlark::Orlimo {

State* StateMachine::CurrentState() const {
  if (_currentStateIndex < 0 || _currentStateIndex >= static_cast<int>(states.size())) return nullptr;
  return states[static_cast<size_t>(_currentStateIndex)].Get();
}

void StateMachine::OnCreated() {
  for (const auto& state : states) {
    if (State* s = state.Get()) s->Setup(*this);
  }
}

void StateMachine::OnEnabled() {
  // Before the first frame the first entry happens there, not here.
  if (_started) EnterCurrentState();
}

void StateMachine::OnFirstFrame() {
  _started = true;
  EnterCurrentState();
}

void StateMachine::OnDisabled() {
  // Also before the first frame: exit handlers cope with a state that was never entered.
  ExitCurrentState();
}

void StateMachine::TransitionToNextState() {
  const int count = static_cast<int>(states.size());
  if (count == 0) {
    throw ArgumentOutOfRangeError("index", "0", "StateMachine.TransitionToNextState: the machine has no states");
  }
  TransitionAt((_currentStateIndex + 1) % count);
}

void StateMachine::TransitionAt(int index) {
  // Checked before anything changes: an index past the array would leave no state current.
  if (index < 0 || index >= static_cast<int>(states.size())) {
    throw ArgumentOutOfRangeError("index", std::to_string(index),
                                  "StateMachine.TransitionAt: index " + std::to_string(index) +
                                      " is outside the " + std::to_string(states.size()) + " states");
  }
  State* previous = CurrentState();
  _currentStateIndex = index;
  if (previous) previous->Exit();
  // Read again: the old state's exit may itself have moved the machine on.
  EnterCurrentState();
}

void StateMachine::TransitionTo(const State& state) {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].Get() == &state) {
      TransitionAt(static_cast<int>(i));
      return;
    }
  }
  throw std::invalid_argument(StateNotFoundMessage);
}

void StateMachine::EnterCurrentState() {
  if (State* s = CurrentState()) s->Enter();
}

void StateMachine::ExitCurrentState() {
  if (State* s = CurrentState()) s->Exit();
}

}  // namespace Zephlark::Orlimo
