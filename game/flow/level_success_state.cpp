/*
 * Opens the success menu before running the camera state's own entry, and on exit hands closing to
 * CloseMenuOnExit.
 */
#include "game/flow/level_success_state.h"

#include "game/flow/close_menu_on_exit.h"
#include "game/flow/level_success_menu.h"

namespace Zephlark::Game {

void LevelSuccessState::OnEnter() {
  LevelSuccessMenu::Open();
  CameraChangerState::OnEnter();
}

void LevelSuccessState::OnExit() { CloseMenuOnExit<LevelSuccessMenu>(*this); }

}  // namespace Zephlark::Game
