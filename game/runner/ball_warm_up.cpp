#include "game/runner/ball_warm_up.h"

#include <algorithm>

#include "engine/assets/template_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/grid/throwable_ball.h"
#include "game/plinko/plinko_ball_pool.h"
#include "game/runner/throwable_ball_pool.h"

namespace Zephlark::Game {

void BallWarmUp::OnCreated() {
  // A root (as the splash screen spawns it) outlives the scene it was made in.
  if (!transform().parent()) world().DontDestroyOnLoad(gameObject());
  // Balls made under an inactive object start inactive: no moment runs before a queue takes one.
  Engine::GameObject& shelf = world().CreateGameObject("Shelf", &transform());
  shelf.SetActive(false);
  _shelf = Engine::Handle<Engine::Transform>(&shelf.transform());
}

void BallWarmUp::OnFrame() {
  if (_built >= balls) {
    if (_plinkoBallTemplate.empty() || _plinkoBallsBuilt >= plinkoBalls) {
      SetEnabled(false);
      return;
    }
    _plinkoBallsBuilt = std::min(_plinkoBallsBuilt + PlinkoBallsPerFrame, plinkoBalls);
    auto& pool = world().Service<PlinkoBallPool>();
    pool.Reserve(_plinkoBallTemplate, nullptr, 0, _plinkoBallsBuilt);
    // All out at once, once: what the busiest grinding asks of the physics world is at hand.
    if (_plinkoBallsBuilt >= plinkoBalls) pool.Rehearse(_plinkoBallTemplate, 0);
    return;
  }
  Engine::Transform* shelf = _shelf.Get();
  if (!shelf) return;
  ++_built;
  Engine::World& w = world();
  // Built awake under this object, so that its made and enabled moments (and its shells') run
  // here, where what they collect is sized, instead of when a queue first takes it; then it is
  // put to sleep on the shelf until a queue takes it.
  Engine::GameObject* go = w.Service<Engine::TemplateRegistry>().Instantiate(w, ballTemplate, &transform());
  ThrowableBall* ball = go ? go->GetComponent<ThrowableBall>() : nullptr;
  if (!ball) {
    if (go) w.Destroy(go);
    SetEnabled(false);  // the registry logged why, or the template is no ball
    return;
  }
  ball->EnsureCarriedParts();
  go->SetActive(false);
  go->transform().SetParent(shelf, false);
  if (ball->plinkoBallCount > 0) _plinkoBallTemplate = ball->plinkoBallTemplate;
  w.Service<ThrowableBallPool>().AddWaiting(*ball, ballTemplate);
}

}  // namespace Zephlark::Game
