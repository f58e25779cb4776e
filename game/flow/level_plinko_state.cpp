#include "game/flow/level_plinko_state.h"

#include "framework/events/event_bus.h"
#include "game/flow/close_menu_on_exit.h"
#include "game/flow/level_play_menu.h"
#include "game/flow/owning_machine.h"

namespace Zephlark::Game {

using namespace Orlimo;

void LevelPlinkoState::OnEnter() {
  CameraChangerState::OnEnter();
  EventBus<MergeStateStartedEvent>::AddListener(Listener());
}

void LevelPlinkoState::OnExit() {
  // Closes whichever menu is open: the play menu the first phase opened.
  CloseMenuOnExit<LevelPlayMenu>(*this);
  EventBus<MergeStateStartedEvent>::RemoveListener(Listener());
}

void LevelPlinkoState::OnMergeStateStarted(EventSender, const MergeStateStartedEvent&) {
  OwningMachine(*this).TransitionToNextState();
}

}  // namespace Zephlark::Game
