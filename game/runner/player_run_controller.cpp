/*
 * Keeps a steering target that drag input moves and, while enabled, eases the character's x
 * towards it each frame as it adds forward travel along z. The input callbacks change only the
 * steering state; OnFrame turns that state into a position. Level events switch the component on
 * and off, and since it waits for the start event while disabled, its subscriptions last from
 * OnCreated to OnDestroyed instead of following the enabled state.
 */
#include "game/runner/player_run_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/type_name.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Game {

using Orlimo::EventBus;
using Orlimo::EventListener;

void PlayerRunController::UpdatePivots(float posX, float dragX) { _steering.UpdatePivots(posX, dragX); }

void PlayerRunController::OnInputStart() { UpdatePivots(transform().position().x, 0.0f); }

void PlayerRunController::OnDrag(glm::vec2 cumulativeDrag) {
  _steering.Drag(cumulativeDrag.x, inputSensitivity, platformLimits);
}

void PlayerRunController::SteerInto(glm::vec2 limits) {
  // Sorting the pair accepts limits given in either order; std::clamp is undefined when its low
  // bound exceeds its high one.
  const float target = std::clamp(_steering.targetPosX, std::min(limits.x, limits.y), std::max(limits.x, limits.y));
  // Has to come before the target is overwritten, as the shift is measured from the old target.
  // With target -1, pivot 0.5 and limits 0 to 4.5, the pivot becomes 1.5 and the target 0.
  _steering.pivotPosX += target - _steering.targetPosX;
  _steering.targetPosX = target;
}

void PlayerRunController::PushBack(std::function<void()> onTweenComplete, bool /*isEnd*/) {
  // With a zero factor OnFrame adds no forward travel, so it does not work against the tween on z;
  // sideways steering goes on.
  _moveForwardSpeedMultiplier = 0.0f;
  Engine::Transform& t = transform();
  Engine::TweenOptions options;
  options.ease = Engine::Ease::OutQuad;
  // A handle, because the runner may be destroyed before the tween completes.
  Engine::Handle<PlayerRunController> self(this);
  options.onComplete = [self, onTweenComplete = std::move(onTweenComplete)] {
    // The factor returns to 1 whatever it was before the push, and does so first, so that
    // onTweenComplete can set another.
    if (PlayerRunController* runner = self.Get()) runner->_moveForwardSpeedMultiplier = 1.0f;
    if (onTweenComplete) onTweenComplete();
  };
  world().Service<Engine::TweenManager>().MoveZ(t, t.position().z - PushBackDistance, PushBackSeconds,
                                                std::move(options));
}

Engine::Routine PlayerRunController::LimitPlayerForATime(float time) {
  Orlimo::SinglePointerRunnerInputHandler* handler = singlePointerRunnerInputHandler.Get();
  if (handler) handler->RemoveListener(this);
  co_await Engine::WaitForSeconds(time);
  // Looked up again because the handler may have gone during the wait.
  if ((handler = singlePointerRunnerInputHandler.Get())) handler->AddListener(this);
}

void PlayerRunController::OnLevelStart(const Orlimo::LevelStartEvent&) { SetEnabled(true); }

void PlayerRunController::OnLevelCompleted(const Orlimo::FinishPassedEvent&) { SetEnabled(false); }

// Only the limits change here; the steering target stays put until a drag or SteerInto moves it.
void PlayerRunController::LimitPlatform(const Orlimo::LimitPlatformEvent& e) { platformLimits = e.limits; }

void PlayerRunController::UnLimitPlatform(const Orlimo::UnLimitPlatformEvent&) { platformLimits = _basePlatformLimits; }

void PlayerRunController::OnCreated() {
  _basePlatformLimits = platformLimits;
  // Starting the target at the current x keeps the character from veering sideways when it first
  // runs.
  _steering.targetPosX = transform().position().x;
  Orlimo::SinglePointerRunnerInputHandler* handler = singlePointerRunnerInputHandler.Get();
  if (!handler) {
    world().log().Error(Orlimo::FormatTypeName(typeid(*this)) + " on '" + name() +
                        "': singlePointerRunnerInputHandler is not set; the character cannot run or steer.");
    SetEnabled(false);
    return;
  }
  handler->AddListener(this);
  EventBus<Orlimo::LevelStartEvent>::AddListener(
      EventListener<Orlimo::LevelStartEvent>::Of<&PlayerRunController::OnLevelStart>(this));
  EventBus<Orlimo::FinishPassedEvent>::AddListener(
      EventListener<Orlimo::FinishPassedEvent>::Of<&PlayerRunController::OnLevelCompleted>(this));
  EventBus<Orlimo::LimitPlatformEvent>::AddListener(
      EventListener<Orlimo::LimitPlatformEvent>::Of<&PlayerRunController::LimitPlatform>(this));
  EventBus<Orlimo::UnLimitPlatformEvent>::AddListener(
      EventListener<Orlimo::UnLimitPlatformEvent>::Of<&PlayerRunController::UnLimitPlatform>(this));
  // Stays false on the early return above, so OnDestroyed then removes nothing.
  _subscribed = true;
  // Idle until the level starts.
  SetEnabled(false);
}

void PlayerRunController::OnFrame() {
  Engine::Transform& t = transform();
  const float dt = world().time().deltaTime();
  glm::vec3 position = t.position();
  position.x = _steering.Approach(position.x, lerpSpeed, dt);
  // At speed 5, factor 1 and a 0.02 s frame, this adds 0.1 to z.
  position += glm::vec3(0.0f, 0.0f, 1.0f) * (_moveForwardSpeed * _moveForwardSpeedMultiplier * dt);
  t.SetPosition(position);
}

void PlayerRunController::OnDestroyed() {
  // The handler drops destroyed listeners by itself; the buses need to be told.
  if (!_subscribed || !Orlimo::EventBusConfigModule::TryGetInstance()) return;
  _subscribed = false;
  EventBus<Orlimo::LevelStartEvent>::RemoveListener(
      EventListener<Orlimo::LevelStartEvent>::Of<&PlayerRunController::OnLevelStart>(this));
  EventBus<Orlimo::FinishPassedEvent>::RemoveListener(
      EventListener<Orlimo::FinishPassedEvent>::Of<&PlayerRunController::OnLevelCompleted>(this));
  EventBus<Orlimo::LimitPlatformEvent>::RemoveListener(
      EventListener<Orlimo::LimitPlatformEvent>::Of<&PlayerRunController::LimitPlatform>(this));
  EventBus<Orlimo::UnLimitPlatformEvent>::RemoveListener(
      EventListener<Orlimo::UnLimitPlatformEvent>::Of<&PlayerRunController::UnLimitPlatform>(this));
}

}  // namespace Zephlark::Game
