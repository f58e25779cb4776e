#pragma once
// Local stand-in for the throwable ball (game/grid/throwable_ball.h on the runner branch, not
// merged yet): only what holes and hit triggers read of it, with the same names. Removed when
// the real ball lands; its out-of-line members then clash at link time, so both cannot live on.

#include "engine/core/component.h"
#include "game/doors/pending/ball_state.h"

namespace Zephlark::Game {

class ThrowableBall final : public Engine::Behaviour {
 public:
  ThrowableBall();

  bool IsThrown() const { return _ballState == BallState::Thrown; }
  // The size truncated to an integer.
  int GetCurrentSize() const { return static_cast<int>(_currentSize); }
  BallState ballState() const { return _ballState; }
  float currentSize() const { return _currentSize; }
  bool isMovingToHole() const { return _isMovingToHole; }

  void ChangeState(BallState state);
  // What the real ball's growth does to its size.
  void SetCurrentSizeForTests(float size) { _currentSize = size; }
  // A hole took the ball: it loses its collider and turns kinematic.
  void OnMovedToHole();

 private:
  BallState _ballState = BallState::InQueue;
  float _currentSize = 1.0f;
  bool _isMovingToHole = false;
};

}  // namespace Zephlark::Game
