#include "game/doors/hole_controller.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/standins/animator.h"
#include "engine/tween/tween_manager.h"
#include "game/grid/throwable_ball.h"

namespace Zephlark::Game {

void HoleRegistry::Add(HoleController* hole) {
  if (std::find(_holes.begin(), _holes.end(), hole) == _holes.end()) _holes.push_back(hole);
}

void HoleRegistry::Remove(HoleController* hole) {
  auto it = std::find(_holes.begin(), _holes.end(), hole);
  if (it == _holes.end()) return;
  *it = _holes.back();
  _holes.pop_back();
}

uint32_t HoleRegistry::Start(const Pull& pull) {
  if (_freePulls.empty()) {
    for (uint32_t i = 0; i < _pulls.size(); ++i) {
      if (_pulls[i].inUse && !_pulls[i].move.IsActive()) Finish(i);
    }
  }
  uint32_t index;
  if (_freePulls.empty()) {
    _pulls.emplace_back();
    _freePulls.reserve(_pulls.capacity());  // every record can come back without growing
    index = static_cast<uint32_t>(_pulls.size() - 1);
  } else {
    index = _freePulls.back();
    _freePulls.pop_back();
  }
  _pulls[index] = pull;
  _pulls[index].inUse = true;
  return index;
}

void HoleRegistry::Finish(uint32_t index) {
  if (!_pulls[index].inUse) return;
  _pulls[index] = Pull{};
  _freePulls.push_back(index);
}

void HoleRegistry::ReservePulls(size_t count) {
  _pulls.reserve(count);
  _freePulls.reserve(_pulls.capacity());
}

void HoleController::OnCreated() {
  if (Engine::Collider* collider = GetComponent<Engine::Collider>()) {
    _collider = collider;
    _centerPos = collider->bounds().center;
  }
  _animator = GetComponent<Engine::Animator>();
  InitSize();
}

void HoleController::OnEnabled() {
  HoleRegistry& registry = world().Service<HoleRegistry>();
  registry.Add(this);
  // Balls on their way into holes at once: a few per hole is plenty.
  registry.ReservePulls(std::max<size_t>(16, 4 * registry.holes().size()));
}

void HoleController::OnDisabled() {
  if (HoleRegistry* registry = world().FindService<HoleRegistry>()) registry->Remove(this);
}

void HoleController::OnFirstFrame() {
  if (Engine::Collider* collider = _collider.Get()) _centerPos = collider->bounds().center;
}

void HoleController::InitSize() {
  switch (holeSizeType) {
    case HoleSizeType::Big: _holeSize = BigSize; break;
    case HoleSizeType::Medium: _holeSize = MediumSize; break;
    default: _holeSize = SmallSize; break;
  }
}

void HoleController::OnTriggerEntered(Engine::Collider& other) { MoveBallIfItsSmallerThanBall(other.transform()); }

void HoleController::MoveBallIfItsSmallerThanBall(Engine::Transform& ballTransform) {
  ThrowableBall* ball = ballTransform.gameObject().GetComponent<ThrowableBall>();
  if (!ball) return;
  if (ball->GetCurrentSize() > _holeSize || ball->ballState() != BallState::Thrown) return;
  // A ball already on its way into a hole has its component switched off: one hole per ball.
  if (!ball->enabled()) return;

  const glm::vec3 target(_centerPos.x, ballTransform.position().y, _centerPos.z);
  ball->OnMovedToHole();

  auto& tweens = world().Service<Engine::TweenManager>();
  Engine::TweenOptions relative;
  relative.relative = true;
  tweens.Scale(ballTransform, ShrinkBy, PullDuration, relative);

  // The callback carries only the registry and a record's number, small enough to be kept in
  // place by the tween (no heap block per ball).
  HoleRegistry* registry = &world().Service<HoleRegistry>();
  HoleRegistry::Pull record;
  record.hole = Engine::Handle<HoleController>(this);
  record.ball = Engine::Handle<Engine::Transform>(&ballTransform);
  record.sinkFromY = target.y;
  record.value = _holeSize * 2 - 1;
  const uint32_t pull = registry->Start(record);
  registry->Get(pull).move = tweens.Move(ballTransform, target, PullDuration).OnComplete([registry, pull] {
    const HoleRegistry::Pull record = registry->Get(pull);
    registry->Finish(pull);
    // The hole may have gone with its door; the ball still sinks out of sight.
    if (HoleController* hole = record.hole.Get()) hole->onBallMovedToHole.Invoke(record.value);
    if (Engine::Transform* t = record.ball.Get()) {
      t->world().Service<Engine::TweenManager>().MoveY(*t, record.sinkFromY - SinkDepth, SinkDuration);
    }
  });
  // Its per-frame and per-step work stops now; the tweens carry it from here.
  ball->SetEnabled(false);
}

void HoleController::CloseHoles() {
  if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
  if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(Close);
}

}  // namespace Zephlark::Game
