#include "game/plinko/grinder.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/standins/audio_source.h"
#include "engine/tween/tween_manager.h"
#include "framework/utility/behaviour_utility.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_ball_pool.h"
#include "game/plinko/thrown_ball.h"

namespace Zephlark::Game {

void Grinder::OnCreated() {
  _source = Engine::Handle<Engine::AudioSource>(GetComponentInChildren<Engine::AudioSource>(true));
  _overlaps.reserve(16);
}

void Grinder::OnFirstFrame() {
  // The plinko balls let loose here join the level: room for a few thrown balls' worth at once,
  // given while the level is new rather than while they roll in.
  if (Engine::Transform* level = transform().parent()) {
    level->ReserveChildren(level->childCount() + static_cast<size_t>(BallsReservedOnTrack));
  }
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
  // A ball rolling in twice has nothing left to give the second time.
  const int count = ball.TakePlinkoBalls(BallCountFor(ball.TotalFraction()));
  const int power = std::max(1, ball.BallPower());
  Engine::Random& random = world().random();
  auto& pool = world().Service<PlinkoBallPool>();
  Engine::Transform* from = ball.PlinkoBallParent();
  for (int i = 0; i < count; ++i) {
    // Where a ball the thrown ball carried would sit, in its pose under the thrown ball.
    PlinkoBall* plinkoBall = pool.Take(ball.PlinkoBallTemplate(), nullptr, 0, from);
    if (!plinkoBall) break;  // the registry logged why
    Engine::GameObject* go = &plinkoBall->gameObject();
    go->SetActive(true);
    plinkoBall->val = random.Range(1, power + 1);
    plinkoBall->DropRandomly();
    // Off its thrown ball and onto the level the grinder stands in, so a ball the character
    // leaves on the track goes with the level (back into the pool) instead of lying on the next
    // one's track.
    go->transform().SetParent(transform().parent(), true);
  }
  if (Engine::AudioSource* source = _source.Get()) source->Play();
  ball.PlayDisappearAnimation();
}

}  // namespace Zephlark::Game
