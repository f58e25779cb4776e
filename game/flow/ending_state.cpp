/*
 * Opens EndingMenu on entry and closes it on exit, unless the state is being destroyed.
 */
#include "game/flow/ending_state.h"

#include "game/flow/close_menu_on_exit.h"
#include "game/flow/ending_menu.h"

namespace Zephlark::Game {

void EndingState::OnEnter() { EndingMenu::Open(); }

void EndingState::OnExit() { CloseMenuOnExit<EndingMenu>(*this); }

}  // namespace Zephlark::Game
