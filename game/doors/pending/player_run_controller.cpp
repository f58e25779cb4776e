/*
 * A marker component that asks for no per-frame calls.
 */
#include "game/doors/pending/player_run_controller.h"

namespace Zephlark::Game {

PlayerRunController::PlayerRunController() { SetFrameMoments(Engine::FrameMoment::None); }

}  // namespace Zephlark::Game
