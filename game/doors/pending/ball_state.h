#pragma once
// Local stand-in for the ball states the throwable ball brings (game/grid/ball_state.h on the
// runner branch, not merged yet); the values match it.

namespace Zephlark::Game {

enum class BallState : int { InQueue = 0, InPlayer = 1, Thrown = 2, OnDestroyWait = 3 };

}  // namespace Zephlark::Game
