/*
 * Opens AlwaysOpenMenu on entry and closes it on exit, unless the state is being destroyed.
 */
#include "game/flow/gameplay_state.h"

#include "game/flow/close_menu_on_exit.h"
#include "game/flow/always_open_menu.h"

namespace Zephlark::Game {

void GameplayState::OnEnter() { AlwaysOpenMenu::Open(); }

void GameplayState::OnExit() { CloseMenuOnExit<AlwaysOpenMenu>(*this); }

}  // namespace Zephlark::Game
