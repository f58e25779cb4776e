#pragma once
// What the shooter needs from the balls it throws and from the queue it takes them from, so it
// does not depend on how either is built. The ball queue on the character and its throwable balls
// provide these.

#include "engine/core/component.h"

namespace Zephlark::Game {

// A ball the shooter can take, roll in front of the character, throw and dismiss.
class IShooterBall {
 public:
  virtual ~IShooterBall() = default;
  // The component that is the ball (its object is the ball's object).
  virtual Engine::Behaviour& BallBehaviour() = 0;
  // Makes it the rolling ball in front of the character, travelling at most `maxDistance` once thrown.
  virtual void InitializeOnMove(float maxDistance, int power) = 0;
  // The ball's diameter at its current size, in world units.
  virtual float GetCurrentScale() const = 0;
  // Sends it rolling forward on its own.
  virtual void Throw() = 0;
  // Shrinks it away and removes it shortly after.
  virtual void PlayDisappearAnimation() = 0;
};

// The queue of balls that follows the character.
class IShooterBallQueue {
 public:
  virtual ~IShooterBallQueue() = default;
  // Takes the front ball and queues a replacement of its level at the back; nullptr when empty.
  virtual IShooterBall* Pop() = 0;
  // Sets the level of every queued ball.
  virtual void SetPowerOfList(int level) = 0;
};

}  // namespace Zephlark::Game
