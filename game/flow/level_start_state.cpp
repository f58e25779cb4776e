/*
 * Holds the level at its start screen until a tap. Entry subscribes and opens the menu, and exit
 * reverses both, so a later tap event is ignored.
 */
#include "game/flow/level_start_state.h"

#include "framework/events/event_bus.h"
#include "framework/events/ops_events.h"
#include "game/flow/close_menu_on_exit.h"
#include "game/flow/owning_machine.h"
#include "game/flow/level_start_menu.h"
#include "levels/level_service_locator.h"

namespace Zephlark::Game {

using namespace Orlimo;

void LevelStartState::OnEnter() {
  EventBus<TappedToPlayEvent>::AddListener(Listener());
  LevelStartMenu::Open();
  EventBus<BannerHideRequestedEvent>::Emit(this, BannerHideRequestedEvent{});
  CameraChangerState::OnEnter();
}

void LevelStartState::OnExit() {
  EventBus<TappedToPlayEvent>::RemoveListener(Listener());
  CloseMenuOnExit<LevelStartMenu>(*this);
}

void LevelStartState::OnTappedToPlay(EventSender, const TappedToPlayEvent&) {
  // Everything that waits for the level start begins while this state is still current.
  EventBus<LevelStartEvent>::Emit(this, CurrentLevelStartEvent());
  OwningMachine(*this).TransitionToNextState();
  // Sent after the transition, so this state has already exited and listeners find the play phase
  // current, though the sender is still this state.
  EventBus<BannerRequestedEvent>::Emit(this, BannerRequestedEvent{});
}

}  // namespace Zephlark::Game
