#include "game/doors/hole_controller.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/standins/animator.h"
#include "engine/tween/tween_manager.h"
#include "game/grid/throwable_ball.h"

namespace Zephlark::Game {

void HoleController::OnCreated() {
  if (Engine::Collider* collider = GetComponent<Engine::Collider>()) {
    _collider = collider;
    _centerPos = collider->bounds().center;
  }
  _animator = GetComponent<Engine::Animator>();
  InitSize();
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

  const Engine::Handle<HoleController> self(this);
  const Engine::Handle<Engine::Transform> ballHandle(&ballTransform);
  const int value = _holeSize * 2 - 1;
  tweens.Move(ballTransform, target, PullDuration).OnComplete([self, ballHandle, target, value] {
    // The hole may have gone with its door; the ball still sinks out of sight.
    if (HoleController* hole = self.Get()) hole->onBallMovedToHole.Invoke(value);
    if (Engine::Transform* t = ballHandle.Get()) {
      t->world().Service<Engine::TweenManager>().MoveY(*t, target.y - SinkDepth, SinkDuration);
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
