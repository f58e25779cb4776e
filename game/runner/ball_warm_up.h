#pragma once
// Builds the session's first thrown balls ahead of the first level, one a frame while the splash
// screen shows: each whole (with its fraction shells), woken once and put to sleep, in the
// session's ThrowableBallPool, so the first level's throws take balls instead of building them;
// then the plinko balls the grinders let loose, a few a frame, in the session's PlinkoBallPool.
// They wait under this object, which outlives the splash and the game scene's load; a queue takes
// them into its level. Built inactive, they touch nothing of the game until they are taken: a
// level starts and plays as it would without them.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Zephlark::Game {

class BallWarmUp final : public Engine::Behaviour {
 public:
  // What the busiest level uses at once, upgrades bought: the queue with its pickups' balls, the
  // rolling and thrown balls and those sinking into holes (a long session needs 14 at most; a
  // sunk ball and those of a finished level are used again).
  static constexpr int DefaultBalls = 16;
  // What the grinders of a level may let loose at once: a long session's busiest levels have about
  // 60 out at once, a thrown ball gives 100 at most. (They are woken all together once, in one
  // frame of the splash screen: about 2 ms a hundred on a desktop core.)
  static constexpr int DefaultPlinkoBalls = 120;
  static constexpr int PlinkoBallsPerFrame = 10;

  BallWarmUp() { SetFrameMoments(Engine::FrameMoment::Frame); }

  std::string ballTemplate;  // the queue's ball template
  int balls = DefaultBalls;
  int plinkoBalls = DefaultPlinkoBalls;

  int built() const { return _built; }
  int plinkoBallsBuilt() const { return _plinkoBallsBuilt; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  Engine::Handle<Engine::Transform> _shelf;  // inactive holder of the balls built
  int _built = 0;
  int _plinkoBallsBuilt = 0;
  std::string _plinkoBallTemplate;  // the balls' plinko ball template, as the first ball tells
};

}  // namespace Zephlark::Game
