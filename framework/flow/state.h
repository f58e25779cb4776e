#pragma once
// One state of a StateMachine. The component's enabled flag says whether the state is current:
// a state that is not current gets no per-frame calls. Derived states put their entry and exit
// work in OnEnter / OnExit; exit work must tolerate running without an entry before it (a machine
// disabled before its first frame exits its first state), so unsubscribing what is not subscribed
// and closing a menu that is not open must do nothing.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Zephlark::Orlimo {

class StateMachine;

class State : public Engine::Behaviour {
 public:
  // The owning machine, set by Setup; nullptr before it (or once the machine is gone).
  Orlimo::StateMachine* StateMachine() const;

  // Called by the machine when it is created: remembers it and disables this state.
  virtual void Setup(Orlimo::StateMachine& stateMachine);
  virtual void OnEnter() = 0;
  virtual void OnExit() = 0;

  // Enables the component (its own enabled handling runs first), then OnEnter.
  void Enter();
  // Disables the component, then OnExit.
  void Exit();

 private:
  Engine::Handle<Orlimo::StateMachine> _stateMachine;
};

}  // namespace Zephlark::Orlimo
