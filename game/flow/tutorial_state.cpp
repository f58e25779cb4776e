/*
 * Runs the tutorial screen and its start button. Entering and leaving open and close the menu,
 * while enabling and disabling add and remove the click listener; the button and listener id are
 * kept so that the same pair is undone. A click emits the start event, then asks the owning
 * machine for the gameplay state.
 */
#include "game/flow/tutorial_state.h"

#include <stdexcept>

#include "framework/core/debug_logger.h"
#include "framework/core/orlimo_exception.h"
#include "framework/events/event_bus.h"
#include "framework/events/level_flow_events.h"
#include "game/flow/close_menu_on_exit.h"
#include "game/flow/owning_machine.h"
#include "game/flow/states.h"
#include "game/flow/tutorial_menu.h"

namespace Zephlark::Game {

using namespace Orlimo;

void TutorialState::OnEnter() { TutorialMenu::Open(); }

void TutorialState::OnExit() { CloseMenuOnExit<TutorialMenu>(*this); }

void TutorialState::OnEnabled() {
  TutorialMenu* menu = TutorialMenu::Instance();
  Engine::Button* button = menu ? menu->StartGameButton.Get() : nullptr;
  if (!button) {
    throw OrlimoCommonException(
        "TutorialState: no TutorialMenu with a StartGameButton in the loaded scenes! Add the tutorial menu to the "
        "scene and set its start button.");
  }
  _boundButton = button;
  // A click that arrives after this state is destroyed finds an empty handle and does nothing.
  Engine::Handle<TutorialState> self(this);
  _buttonListener = button->onClick.AddListener([self] {
    if (TutorialState* state = self.Get()) state->StartLevel();
  });
}

void TutorialState::OnDisabled() {
  // Zero means nothing is bound, as when OnEnabled threw for want of a button.
  if (_buttonListener == 0) return;
  if (Engine::Button* button = _boundButton.Get()) button->onClick.RemoveListener(_buttonListener);
  _buttonListener = 0;
  _boundButton.Reset();
}

void TutorialState::StartLevel() {
  EventBus<LevelStartEvent>::Emit(this, LevelStartEvent(0, 0));
  DebugLogger::Info("Clicked");
  States* states = States::Instance();
  State* gameplay = states ? states->gameplayState.Get() : nullptr;
  if (!gameplay) throw std::invalid_argument(StateMachine::StateNotFoundMessage);
  OwningMachine(*this).TransitionTo(*gameplay);
}

}  // namespace Zephlark::Game
