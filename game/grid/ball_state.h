#pragma once
// Where a throwable ball is in its life: waiting in the queue behind the character, rolling in
// front of it, thrown, or shrinking away before it is removed.

namespace Zephlark::Game {

enum class BallState : int { InQueue = 0, InPlayer = 1, Thrown = 2, OnDestroyWait = 3 };

}  // namespace Zephlark::Game
