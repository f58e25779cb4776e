#include "game/shooting/player_shooter_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/null_reference_error.h"
#include "framework/events/event_bus.h"
#include "game/grid/throwable_ball.h"
#include "game/runner/player_queue_controller.h"

namespace Zephlark::Game {

using Orlimo::EventBus;
using Orlimo::EventListener;
using Orlimo::FinishPassedEvent;
using Orlimo::LevelStartEvent;

void PlayerShooterController::OnCreated() {
  _playerQueueController = GetComponent<PlayerQueueController>();
  // The ball being readied sits under the spawn point until it is thrown: room for it, and for
  // one still there while the next arrives.
  if (Engine::Transform* spawn = ballSpawnPos.Get()) spawn->ReserveChildren(spawn->childCount() + 2);
}

void PlayerShooterController::OnEnabled() {
  EventBus<LevelStartEvent>::AddListener(
      EventListener<LevelStartEvent>::Of<&PlayerShooterController::OnLevelStart>(this));
  EventBus<FinishPassedEvent>::AddListener(
      EventListener<FinishPassedEvent>::Of<&PlayerShooterController::OnFinishPassed>(this));
}

void PlayerShooterController::OnDisabled() {
  EventBus<LevelStartEvent>::RemoveListener(
      EventListener<LevelStartEvent>::Of<&PlayerShooterController::OnLevelStart>(this));
  EventBus<FinishPassedEvent>::RemoveListener(
      EventListener<FinishPassedEvent>::Of<&PlayerShooterController::OnFinishPassed>(this));
}

void PlayerShooterController::SetBasePower(float value) {
  // The queued balls show the damage rounded up; the thrown power is the damage rounded down.
  if (PlayerQueueController* queue = _playerQueueController.Get()) queue->SetPowerOfList(static_cast<int>(std::ceil(value)));
  // Stored unrounded, and FinalPower rounds on reading. With 2.5 the queued balls show 3 and a
  // ball is thrown with 2.
  _basePower = value;
}

ThrowableBall* PlayerShooterController::CurrentBall() const {
  ThrowableBall* ball = _currentRollingBall.Get();
  // A ball gone back to its pool is gone, even queued again since.
  if (!ball || ball->IsParked()) return nullptr;
  const BallState state = ball->ballState();
  return state == BallState::InPlayer || state == BallState::OnDestroyWait ? ball : nullptr;
}

int PlayerShooterController::FinalPower() const { return static_cast<int>(std::floor(_basePower)); }

float PlayerShooterController::FinalCoolDown() const {
  // Without a positive rate the wait is the longest; 1 / rate would make a negative rate the fastest.
  if (!(BaseFireRate > 0.0f)) return MaxCoolDown;
  // A rate of 2 gives 0.5 + 1.5 = 2 seconds. A rate of 0.05 gives 20, capped to 10, so 11.5
  // seconds. Rates above 20 take MinCoolDown.
  const float x = 1.0f / BaseFireRate;
  if (x < 0.05f) return MinCoolDown;
  return std::min(x, 10.0f) + 1.5f;
}

Orlimo::UpgradeSystem::UpgradeResource& PlayerShooterController::MainResource() const {
  auto* resource = mainResource.Get();
  if (resource == nullptr) {
    throw Orlimo::NullReferenceError("PlayerShooterController '" + name() + "': its mainResource is not set");
  }
  return *resource;
}

float PlayerShooterController::UpgradeResourceCount() { return MainResource().GetValue(); }

void PlayerShooterController::SetUpgradeResourceCount(float value) {
  Orlimo::UpgradeSystem::UpgradeResource& money = MainResource();
  const float old = money.GetValue();
  // A change too small to matter is neither stored nor announced.
  if (Approximately(value, old)) return;
  money.SetValue(value, true);
  // Listeners get the amount read back from the resource, which is what it really holds after the
  // write.
  if (!OnUpgradeResourceCountChanged.empty()) OnUpgradeResourceCountChanged.Invoke(old, money.GetValue());
}

void PlayerShooterController::StartShooting() {
  // Ends a loop that is already running, so a repeated call restarts the cool-down instead of
  // having two loops throw.
  StopRoutine(_shootRoutine);
  _shootRoutine = StartRoutine(ShootRoutine());
}

void PlayerShooterController::StopShooting() {
  StopRoutine(_shootRoutine);
  _shootRoutine = {};
  if (ThrowableBall* ball = CurrentBall()) ball->PlayDisappearAnimation();
}

bool PlayerShooterController::IsShooting() const {
  return !_shootRoutine.IsNull() && world().IsRoutineRunning(_shootRoutine);
}

Engine::Routine PlayerShooterController::ShootRoutine() {
  while (true) {
    // A ball destroyed meanwhile (finish line, grinder) counts as none.
    if (CurrentBall() == nullptr) GetAndInitializePlayerBall();
    // The cool-down is worked out on each pass. With an empty queue the loop still waits, throws
    // nothing and then asks the queue again.
    co_await Engine::WaitForSecondsRealtime(FinalCoolDown());
    ThrowBall();
  }
}

void PlayerShooterController::GetAndInitializePlayerBall() {
  PlayerQueueController* queue = _playerQueueController.Get();
  if (queue == nullptr) return;
  ThrowableBall* ball = queue->Pop();
  if (ball == nullptr) return;  // an empty queue has no ball to give
  _currentRollingBall = ball;
  // Distance and power are handed over here, as the ball leaves the queue, and not at the throw.
  ball->InitializeOnMove(BaseDistance, FinalPower());
  Engine::Transform& t = ball->transform();
  if (Engine::Transform* spawn = ballSpawnPos.Get()) t.SetParent(spawn, true);
  auto& tweens = world().Service<Engine::TweenManager>();
  // The tween may finish after the shooter is gone, so the callback holds a handle and does
  // nothing once it reads null.
  Engine::Handle<PlayerShooterController> self(this);
  Engine::TweenOptions move;
  move.onComplete = [self] {
    if (PlayerShooterController* shooter = self.Get()) shooter->OnBallAchievedToPlayer();
  };
  // The target is local zero, which is the spawn point itself once the ball is its child.
  tweens.LocalMove(t, glm::vec3(0.0f), getFromStackTime, std::move(move));
  Engine::TweenOptions grow;
  grow.ease = Engine::Ease::InOutBack;
  tweens.Scale(t, ball->GetCurrentScale(), getFromStackTime, std::move(grow));
}

void PlayerShooterController::ThrowBall() {
  ThrowableBall* ball = CurrentBall();
  if (ball == nullptr) return;
  // Off the character, but still part of the level (the top of the character's hierarchy), so it
  // goes when the level goes.
  Engine::Transform* level = transform().root();
  // A shooter without a parent is its own root. The ball then gets no parent, as it would
  // otherwise stay attached to the character.
  ball->transform().SetParent(level != &transform() ? level : nullptr, true);
  ball->Throw();
  // Emptying the handle is what makes the loop fetch the next ball.
  _currentRollingBall.Reset();
}

}  // namespace Zephlark::Game
