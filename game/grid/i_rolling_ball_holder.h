#pragma once
// Whatever holds the ball rolling in front of the character (the character's shooter). The
// character's door positioner asks it for that ball to tell it about unbreakable ground.

namespace Zephlark::Game {

class ThrowableBall;

class IRollingBallHolder {
 public:
  virtual ~IRollingBallHolder() = default;
  // The ball rolling in front of the character, or nullptr when there is none.
  virtual ThrowableBall* CurrentBall() const = 0;
};

}  // namespace Zephlark::Game
