#pragma once
// A test hook: throws a ball made from its template at its own position, on request, with
// FinalDistance as the distance the ball may travel. FinalPower is passed along but, as for every
// ball, the digging power follows from the ball's level.

#include "engine/assets/template_registry.h"
#include "engine/core/component.h"

namespace Zephlark::Game {

class ThrowableBall;

class BallTester final : public Engine::Behaviour {
 public:
  Engine::TemplatePlacement _ball;  // a ThrowableBall template
  float FinalDistance = 10.0f;
  float FinalPower = 1.0f;

  BallTester() { SetFrameMoments(Engine::FrameMoment::None); }

  // The thrown ball, or nullptr when the template did not give one.
  ThrowableBall* ThrowBall();
};

}  // namespace Zephlark::Game
