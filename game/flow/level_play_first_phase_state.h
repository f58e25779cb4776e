#pragma once
// The running phase: the play menu opens (and stays open into the Plinko state), and the first
// finish-line pass moves the machine on.

#include "framework/events/event_listener.h"
#include "framework/events/level_flow_events.h"
#include "game/flow/camera_changer_state.h"

namespace Zephlark::Game {

class LevelPlayFirstPhaseState : public CameraChangerState {
 public:
  // Also gives the finish-line event's list room for the subscription the entry makes, which
  // comes with the first tap, in the middle of play.
  void Setup(Orlimo::StateMachine& stateMachine) override;
  void OnEnter() override;
  void OnExit() override;

 private:
  void OnFinishPassed(Orlimo::EventSender sender, const Orlimo::FinishPassedEvent& e);
  Orlimo::EventListener<Orlimo::FinishPassedEvent> Listener() {
    return Orlimo::EventListener<Orlimo::FinishPassedEvent>::Of<&LevelPlayFirstPhaseState::OnFinishPassed>(this);
  }
};

}  // namespace Zephlark::Game
