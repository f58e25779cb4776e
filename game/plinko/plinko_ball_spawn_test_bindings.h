#pragma once
// PlinkoBallSpawnTest: controls for trying the board out (bound to buttons or scene events in the
// content, never called by the game): a handful of extra balls and the spill.

#include "engine/core/component.h"

namespace Zephlark::Game {

class PlinkoBallSpawnTest final : public Engine::Behaviour {
 public:
  static constexpr int MinRandomBalls = 25;
  static constexpr int MaxRandomBallsExclusive = 50;

  PlinkoBallSpawnTest() { SetFrameMoments(Engine::FrameMoment::None); }

  // 25 to 49 board balls of power 1.
  void TestWithRandomAmountBalls();
  void SpillBalls();
};

}  // namespace Zephlark::Game
