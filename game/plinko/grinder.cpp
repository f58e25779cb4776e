#include "game/plinko/grinder.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/standins/audio_source.h"
#include "engine/tween/tween_manager.h"
#include "framework/utility/behaviour_utility.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/thrown_ball.h"

namespace Zephlark::Game {

void Grinder::OnCreated() {
  _source = Engine::Handle<Engine::AudioSource>(GetComponentInChildren<Engine::AudioSource>(true));
}

void Grinder::OnPhysicsStep() {
  if (_isHidden) return;
  const glm::vec3 centre = transform().position() + glm::vec3(0.0f, 0.0f, distanceZ);
  auto& physics = world().Service<Engine::PhysicsWorld>();
  if (physics.OverlapBoxNonAlloc(centre, scale, _overlaps, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), playerLayer) == 0) return;
  _isHidden = true;
  world().Service<Engine::TweenManager>().MoveY(transform(), SinkDepthY, SinkSeconds);
}

int Grinder::BallCountFor(int totalFraction) {
  return std::clamp(totalFraction / FractionPerBall, MinBallAmount, MaxBallAmount);
}

void Grinder::OnTriggerEntered(Engine::Collider& other) {
  WithThrownBall(other, [this](IThrownBall& ball) { AddBallsIntoConveyor(ball); });
}

void Grinder::AddBallsIntoConveyor(IThrownBall& ball) {
  const auto carried = ball.PlinkoBalls();
  const size_t count = std::min(static_cast<size_t>(BallCountFor(ball.TotalFraction())), carried.size());
  const int power = std::max(1, ball.BallPower());
  Engine::Random& random = world().random();
  for (size_t i = 0; i < count; ++i) {
    PlinkoBall* plinkoBall = carried[i].Get();
    if (!plinkoBall) continue;
    Engine::GameObject* go = &plinkoBall->gameObject();
    // Released already (the ball rolled in twice): a ball is ground once.
    if (go->activeSelf()) continue;
    go->SetActive(true);
    plinkoBall->val = random.Range(1, power + 1);
    plinkoBall->DropRandomly();
    // Off its thrown ball and onto the level the grinder stands in, so a ball the character
    // leaves on the track goes with the level instead of lying on the next one's track.
    go->transform().SetParent(transform().parent(), true);
  }
  if (Engine::AudioSource* source = _source.Get()) source->Play();
  ball.PlayDisappearAnimation();
}

}  // namespace Zephlark::Game
