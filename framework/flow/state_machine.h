#pragma once
// Keeps exactly one of its states current from its first frame on. States are entered one frame
// after creation, once every object of the scene exists; disabling the machine exits the current
// state and enabling it again re-enters it. A transition is synchronous: the old state's OnExit
// and the new state's OnEnter run inside the call.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Zephlark::Orlimo {

class State;

class StateMachine : public Engine::Behaviour {
 public:
  static constexpr const char* StateNotFoundMessage = "Given State does not exist in StateMachine!";

  StateMachine() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // The states in transition order (editor-set).
  std::vector<Engine::Handle<State>> states;

  // The state at the current index; nullptr when the index is outside the array or the state is gone.
  State* CurrentState() const;
  int CurrentStateIndex() const { return _currentStateIndex; }
  bool Started() const { return _started; }

  // Moves to the next state of the array, wrapping around after the last one.
  void TransitionToNextState();
  // Stores the index, exits the state that was current (CurrentState already names the new one
  // while it exits), then enters the state at the index. The same index exits and re-enters.
  // An index outside the array throws ArgumentOutOfRangeError and changes nothing.
  void TransitionAt(int index);
  // Transitions to the first entry that is this very state; a state not in the array throws
  // std::invalid_argument with StateNotFoundMessage and changes nothing.
  void TransitionTo(const State& state);

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDisabled() override;

 private:
  void EnterCurrentState();
  void ExitCurrentState();

  int _currentStateIndex = 0;
  bool _started = false;
};

}  // namespace Zephlark::Orlimo
