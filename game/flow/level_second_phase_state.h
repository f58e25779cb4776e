#pragma once
// A second running phase, for a level whose character passes a finish line twice: the next
// finish-line pass moves the machine on. Derived levels may react differently to that pass.

#include "framework/events/event_listener.h"
#include "framework/events/level_flow_events.h"
#include "game/flow/camera_changer_state.h"

namespace Zephlark::Game {

class LevelSecondPhaseState : public CameraChangerState {
 public:
  void OnEnter() override;
  void OnExit() override;

  virtual void OnFinishPassed(Orlimo::EventSender sender, const Orlimo::FinishPassedEvent& e);

 private:
  // A pointer to the virtual handler: an override receives the event.
  Orlimo::EventListener<Orlimo::FinishPassedEvent> Listener() {
    return Orlimo::EventListener<Orlimo::FinishPassedEvent>::Of<&LevelSecondPhaseState::OnFinishPassed>(this);
  }
};

}  // namespace Zephlark::Game
