/*
 * Instantiates a ball template at this component's position, prepares it with InitializeOnMove and
 * then throws it, returning nullptr when the object or its ThrowableBall is missing.
 */
#include "game/grid/ball_tester.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/grid/throwable_ball.h"

namespace Zephlark::Game {

ThrowableBall* BallTester::ThrowBall() {
  Engine::World& w = world();
  Engine::GameObject* go =
      w.Service<Engine::TemplateRegistry>().Instantiate(w, _ball.templateName, nullptr, _ball.tuning.get());
  if (!go) return nullptr;
  go->transform().SetPositionAndRotation(transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  auto* ball = go->GetComponent<ThrowableBall>();
  if (!ball) {
    w.log().Error("BallTester on '" + name() + "': template \"" + _ball.templateName + "\" has no ThrowableBall");
    // The object already exists in the world at this point, so it is removed rather than left
    // behind.
    w.Destroy(go);
    return nullptr;
  }
  // The cast drops the fraction: a FinalPower of 1.9 is passed as 1.
  ball->InitializeOnMove(FinalDistance, static_cast<int>(FinalPower));
  ball->Throw();
  return ball;
}

}  // namespace Zephlark::Game
