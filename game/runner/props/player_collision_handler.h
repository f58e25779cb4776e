#pragma once
// The other touch handler the character may carry instead of PlayerInteractionController; it
// behaves the same (see PlayerTouchHandler).

#include "game/runner/props/player_touch_handler.h"

namespace Zephlark::Game {

class PlayerCollisionHandler final : public PlayerTouchHandler {};

}  // namespace Zephlark::Game
