#pragma once
// What the grinder and the finish line need from a thrown ball: the plinko balls it carries
// (inactive until ground), its grid-breaking power, its fraction count and its disappearance. The
// throwable ball provides it; found on the contact's body like any component.

#include <span>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Zephlark::Game {

class IThrownBall {
 public:
  virtual ~IThrownBall() = default;
  // The objects of the ball's plinko balls, in the order they sit under its ball parent.
  virtual std::span<const Engine::Handle<Engine::GameObject>> PlinkoBalls() const = 0;
  virtual int BallPower() const = 0;
  // Pieces its fraction display received since the ball was made.
  virtual int TotalFraction() const = 0;
  virtual void PlayDisappearAnimation() = 0;
};

}  // namespace Zephlark::Game
