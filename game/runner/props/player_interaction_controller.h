#pragma once
// The character's touch handler: tells interactables they were touched and obstacles they were hit,
// knocking the character back from obstacles (see PlayerTouchHandler).

#include "game/runner/props/player_touch_handler.h"

namespace Zephlark::Game {

class PlayerInteractionController final : public PlayerTouchHandler {};

}  // namespace Zephlark::Game
