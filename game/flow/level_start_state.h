#pragma once
// The level waits for the first tap: the start menu is open, the banner hidden, the start camera
// selected. The tap starts the level (LevelStartEvent, while this state is still current), moves
// the machine on, then asks for the banner.

#include "framework/events/event_listener.h"
#include "framework/events/level_flow_events.h"
#include "game/flow/camera_changer_state.h"

namespace Zephlark::Game {

class LevelStartState : public CameraChangerState {
 public:
  void OnEnter() override;
  void OnExit() override;

 private:
  void OnTappedToPlay(Orlimo::EventSender sender, const Orlimo::TappedToPlayEvent& e);
  Orlimo::EventListener<Orlimo::TappedToPlayEvent> Listener() {
    return Orlimo::EventListener<Orlimo::TappedToPlayEvent>::Of<&LevelStartState::OnTappedToPlay>(this);
  }
};

}  // namespace Zephlark::Game
