#include "game/runner/ball_warm_up.h"

#include "engine/assets/template_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/grid/throwable_ball.h"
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
    SetEnabled(false);
    return;
  }
  Engine::Transform* shelf = _shelf.Get();
  if (!shelf) return;
  ++_built;
  Engine::World& w = world();
  Engine::GameObject* go = w.Service<Engine::TemplateRegistry>().Instantiate(w, ballTemplate, shelf);
  ThrowableBall* ball = go ? go->GetComponent<ThrowableBall>() : nullptr;
  if (!ball) {
    if (go) w.Destroy(go);
    SetEnabled(false);  // the registry logged why, or the template is no ball
    return;
  }
  go->SetActive(false);
  ball->PrebuildCarriedParts();
  w.Service<ThrowableBallPool>().AddWaiting(*ball, ballTemplate);
}

}  // namespace Zephlark::Game
