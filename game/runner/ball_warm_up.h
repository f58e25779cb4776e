#pragma once
// Builds the session's first thrown balls ahead of the first level, one a frame while the splash
// screen shows: each whole (its fraction shells and the plinko balls it carries), inactive, in the
// session's ThrowableBallPool, so the first level's throws take balls instead of building them.
// They wait under this object, which outlives the splash and the game scene's load; a queue takes
// them into its level. Built inactive, they touch nothing of the game until they are taken: a
// level starts and plays as it would without them.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Zephlark::Game {

class BallWarmUp final : public Engine::Behaviour {
 public:
  // About what the busiest first level uses: the queue, the rolling and thrown balls, those a hole
  // keeps, the pickups' balls.
  static constexpr int DefaultBalls = 12;

  BallWarmUp() { SetFrameMoments(Engine::FrameMoment::Frame); }

  std::string ballTemplate;  // the queue's ball template
  int balls = DefaultBalls;

  int built() const { return _built; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  Engine::Handle<Engine::Transform> _shelf;  // inactive holder of the balls built
  int _built = 0;
};

}  // namespace Zephlark::Game
