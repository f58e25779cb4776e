/*
 * Keeps handles to the waiting balls in order, front first. Creation fills the line, Pop takes
 * from the front and appends a replacement through AddNewBall, and each frame UpdateQueuePos lines
 * the balls up from front to back. The handles do not keep balls alive, so the loops check each
 * one before use.
 */
#include "game/runner/player_queue_controller.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/events/event_bus.h"
#include "game/grid/throwable_ball.h"

namespace Zephlark::Game {

using FinishListener = Orlimo::EventListener<Orlimo::FinishPassedEvent>;

void PlayerQueueController::OnCreated() {
  for (int i = 0; i < startStackSize; ++i) AddNewBall(0);
}

void PlayerQueueController::AddNewBall(int level) {
  Engine::World& w = world();
  // At the template's own position, at the top of the character's level (the scene root when the
  // character stands alone), so the queue goes with the level.
  Engine::Transform* top = transform().root();
  // A character without a parent is its own root; passing it on would make the balls its children,
  // so null is passed instead.
  Engine::GameObject* go =
      _throwableBallPrefab.Instantiate(w, w.Service<Engine::TemplateRegistry>(), top != &transform() ? top : nullptr);
  if (!go) return;  // the registry logged why
  auto* ball = go->GetComponent<ThrowableBall>();
  if (!ball) {
    w.log().Error("PlayerQueueController on '" + name() + "': template \"" + _throwableBallPrefab.templateName +
                  "\" has no ThrowableBall");
    w.Destroy(go);
    return;
  }
  ball->SetLevel(level);
  go->transform().SetLocalScale(glm::vec3(ball->GetStartScale() / 2.0f));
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
