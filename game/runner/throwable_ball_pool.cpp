#include "game/runner/throwable_ball_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/grid/throwable_ball.h"
#include "game/runner/player_queue_controller.h"

namespace Zephlark::Game {
void ThrowableBallPool::DropGone() {
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.ball.IsAlive(); }),
                 _entries.end());
}

ThrowableBall* ThrowableBallPool::Take(const std::string& templateName, PlayerQueueController& owner) {
  for (Entry& e : _entries) {
    ThrowableBall* ball = e.ball.Get();
    if (!ball || e.templateName != templateName) continue;
    const bool waiting = !e.owner.IsAlive() ? !ball->gameObject().activeSelf() : ball->IsFreeForReuse();
    if (!waiting || Engine::IsDestroyQueuedInHierarchy(ball->gameObject())) continue;
    e.owner = Engine::Handle<PlayerQueueController>(&owner);
    // One sunk in a hole leaves it now.
    if (ball->gameObject().activeSelf()) ball->PutAway();
    ball->ResetForReuse();
    return ball;
  }
  return nullptr;
}

void ThrowableBallPool::Add(ThrowableBall& ball, const std::string& templateName, PlayerQueueController& owner) {
  DropGone();
  ball.returnsToPool = true;
  _entries.push_back({Engine::Handle<ThrowableBall>(&ball), Engine::Handle<PlayerQueueController>(&owner), templateName});
}

void ThrowableBallPool::AddWaiting(ThrowableBall& ball, const std::string& templateName) {
  DropGone();
  ball.returnsToPool = true;
  _entries.push_back({Engine::Handle<ThrowableBall>(&ball), {}, templateName});
}

void ThrowableBallPool::TakeOverFromLevelsGoing(Engine::Transform* parent) {
  DropGone();
  for (Entry& e : _entries) {
    ThrowableBall* ball = e.ball.Get();
    if (!ball) continue;
    const PlayerQueueController* owner = e.owner.Get();
    if (owner && !Engine::IsDestroyQueuedInHierarchy(owner->gameObject())) continue;  // a queue that stays keeps its balls
    if (!Engine::IsDestroyQueuedInHierarchy(ball->gameObject())) continue;
    Engine::GameObject& go = ball->gameObject();
    // A ball still in the old level's play (in the character's hands, rolling away; the old
    // shooter still runs this frame and may throw it) goes with its level.
    const bool inHole = ball->isMovingToHole();
    if (go.activeSelf() && !inHole && !ball->IsParkingSoon()) continue;
    // The old queue still runs this frame: it must not place the ball any more.
    if (PlayerQueueController* old = e.owner.Get()) old->ForgetBall(*ball);
    e.owner = {};
    if (go.activeSelf() && !inHole) {
      // Shrinking away: it is deactivated where its removal was due, then waits like the rest.
      ball->transform().SetParent(parent, true);
      continue;
    }
    // One in a hole (sinking, or sunk out of sight) leaves it now.
    if (go.activeSelf()) ball->PutAway();
    ball->transform().SetParent(parent, false);
  }
}

size_t ThrowableBallPool::CountAll() const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.ball.IsAlive(); }));
}

size_t ThrowableBallPool::CountWaiting() const {
  size_t n = 0;
  for (const Entry& e : _entries) {
    const ThrowableBall* ball = e.ball.Get();
    if (ball && (e.owner.IsAlive() ? ball->IsParked() : !ball->gameObject().activeSelf())) ++n;
  }
  return n;
}

}  // namespace Zephlark::Game
