#include "game/runner/player_queue_controller.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/events/event_bus.h"
#include "game/grid/throwable_ball.h"
#include "game/runner/throwable_ball_pool.h"

namespace Zephlark::Game {

using FinishListener = Orlimo::EventListener<Orlimo::FinishPassedEvent>;

void PlayerQueueController::OnCreated() {
  // The balls of the level going away (a level change) wait for this queue.
  world().Service<ThrowableBallPool>().TakeOverFromLevelsGoing(QueueParent());
  _ballQueue.reserve(static_cast<size_t>(std::max(startStackSize, 0)) + QueueRoomForPickups);
  for (int i = 0; i < startStackSize; ++i) AddNewBall(0);
}

Engine::Transform* PlayerQueueController::QueueParent() {
  // The top of the character's level (the scene root when the character stands alone), so the
  // queue goes with the level.
  Engine::Transform* top = transform().root();
  return top != &transform() ? top : nullptr;
}

void PlayerQueueController::AddNewBall(int level) {
  Engine::World& w = world();
  auto& pool = w.Service<ThrowableBallPool>();
  Engine::Transform* parent = QueueParent();
  ThrowableBall* ball = pool.Take(_throwableBallPrefab.templateName, *this);
  if (ball) {
    // Where a new one would stand, at the template's own pose.
    Engine::Transform& t = ball->transform();
    if (t.parent() != parent) t.SetParent(parent, false);
    t.SetLocalPosition(_builtLocalPosition);
    t.SetLocalRotation(_builtLocalRotation);
    // It starts as a new one does: it bobs from its next first frame.
    w.ActivateAsNew(ball->gameObject());
  } else {
    Engine::GameObject* go = _throwableBallPrefab.Instantiate(w, w.Service<Engine::TemplateRegistry>(), parent);
    if (!go) return;  // the registry logged why
    ball = go->GetComponent<ThrowableBall>();
    if (!ball) {
      w.log().Error("PlayerQueueController on '" + name() + "': template \"" + _throwableBallPrefab.templateName +
                    "\" has no ThrowableBall");
      w.Destroy(go);
      return;
    }
    _builtLocalPosition = go->transform().localPosition();
    _builtLocalRotation = go->transform().localRotation();
    pool.Add(*ball, _throwableBallPrefab.templateName, *this);
  }
  ball->SetLevel(level);
  ball->transform().SetLocalScale(glm::vec3(ball->GetStartScale() / 2.0f));
  _ballQueue.emplace_back(ball);
}

ThrowableBall* PlayerQueueController::Pop() {
  // Balls destroyed by someone else (a scene unload) are skipped.
  while (!_ballQueue.empty() && !_ballQueue.front().IsAlive()) _ballQueue.erase(_ballQueue.begin());
  if (_ballQueue.empty()) return nullptr;
  ThrowableBall* front = _ballQueue.front().Get();
  // Erasing drops only the handle, not the ball, so front stays valid for reading its level and
  // for the caller. Levels {2, 5, 7} return the 2 and leave {5, 7, 2}.
  _ballQueue.erase(_ballQueue.begin());
  AddNewBall(front->level);
  return front;
}

void PlayerQueueController::ForgetBall(const ThrowableBall& ball) {
  const Engine::Handle<ThrowableBall> handle(&ball);
  _ballQueue.erase(std::remove(_ballQueue.begin(), _ballQueue.end(), handle), _ballQueue.end());
}

void PlayerQueueController::SetPowerOfList(int level) {
  for (const auto& handle : _ballQueue) {
    if (ThrowableBall* ball = handle.Get()) ball->SetLevel(level);
  }
}

void PlayerQueueController::InitializeList(int level) {
  // Appends without clearing: called on the three balls from OnCreated, it leaves six.
  for (int i = 0; i < startStackSize; ++i) AddNewBall(level);
}

void PlayerQueueController::UpdateQueuePos() {
  const float share = std::clamp(lerpSpeed, 0.0f, 1.0f);
  const glm::vec3 character = transform().position();
  Engine::Transform* previous = nullptr;
  for (const auto& handle : _ballQueue) {
    ThrowableBall* ball = handle.Get();
    // A dead ball does not become previous, so the next living one closes the gap.
    if (!ball) continue;
    Engine::Transform& t = ball->transform();
    if (!previous) {
      t.SetPosition(character - glm::vec3(0.0f, 0.0f, diffFromStart));
    } else {
      // Not scaled by frame time: with 1 the ball snaps to its place, below 1 it trails.
      const glm::vec3 ahead = previous->position();
      const glm::vec3 place(ahead.x, ahead.y, ahead.z - diffBetweenEachBall);
      const glm::vec3 current = t.position();
      t.SetPosition(current + (place - current) * share);
    }
    // The next ball aims at the position just set, so lag adds up along the line. With a share of
    // 0.5 and the front moved to z = 5.2, a ball at 2.7 aims for 4.7 and reaches 3.7; the one at
    // 2.2 then aims for 3.2 and reaches 2.7.
    previous = &t;
  }
}

void PlayerQueueController::OnFinishPassed(const Orlimo::FinishPassedEvent&) {
  // Hidden balls stay in the queue; balls already popped are not touched.
  for (const auto& handle : _ballQueue) {
    if (ThrowableBall* ball = handle.Get()) ball->gameObject().SetActive(false);
  }
}

void PlayerQueueController::OnEnabled() {
  Orlimo::EventBus<Orlimo::FinishPassedEvent>::AddListener(FinishListener::Of<&PlayerQueueController::OnFinishPassed>(this));
  _subscribed = true;
}

void PlayerQueueController::OnDisabled() {
  if (!_subscribed || !Orlimo::EventBusConfigModule::TryGetInstance()) return;
  _subscribed = false;
  Orlimo::EventBus<Orlimo::FinishPassedEvent>::RemoveListener(FinishListener::Of<&PlayerQueueController::OnFinishPassed>(this));
}

}  // namespace Zephlark::Game
