#pragma once
// The Plinko bonus: the board camera is selected and the play menu stays open until the merge
// state starts, which closes it and moves the machine on to the success screen.

#include "framework/events/event_listener.h"
#include "framework/events/plinko_economy_events.h"
#include "game/flow/camera_changer_state.h"

namespace Zephlark::Game {

class LevelPlinkoState : public CameraChangerState {
 public:
  void OnEnter() override;
  void OnExit() override;

 private:
  void OnMergeStateStarted(Orlimo::EventSender sender, const Orlimo::MergeStateStartedEvent& e);
  Orlimo::EventListener<Orlimo::MergeStateStartedEvent> Listener() {
    return Orlimo::EventListener<Orlimo::MergeStateStartedEvent>::Of<&LevelPlinkoState::OnMergeStateStarted>(this);
  }
};

}  // namespace Zephlark::Game
