#pragma once
// The machine a level state belongs to. A state moves its machine on only while it is current,
// which only its machine makes it; a state entered by hand, outside any machine, is a mistake in
// the scene's set-up and is reported, not followed.

#include <stdexcept>
#include <string>

#include "framework/flow/state.h"
#include "framework/flow/state_machine.h"

namespace Zephlark::Game {

inline Orlimo::StateMachine& OwningMachine(const Orlimo::State& state) {
  Orlimo::StateMachine* machine = state.StateMachine();
  if (!machine) throw std::logic_error("The state on '" + state.name() + "' belongs to no StateMachine");
  return *machine;
}

}  // namespace Zephlark::Game
