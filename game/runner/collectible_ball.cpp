/*
 * Reacts to whatever enters the pickup's trigger: a thrown ball feeds its level into the pickup,
 * and an object with a queue receives a new ball and makes the pickup vanish. Other contacts, such
 * as balls rolling or waiting in the queue, have no effect.
 */
#include "game/runner/collectible_ball.h"

#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/standins/text_label_3d.h"
#include "engine/tween/tween_manager.h"
#include "game/grid/throwable_ball.h"
#include "game/runner/player_queue_controller.h"
#include "game/runner/tween_animation.h"

namespace Zephlark::Game {

int CollectıbleBall::ShownLevel() const { return static_cast<int>(std::ceil(level)); }

void CollectıbleBall::ShowLevel() {
  if (Engine::TextLabel3D* label = powerText.Get()) label->text = std::to_string(ShownLevel());
}

void CollectıbleBall::OnCreated() {
  _collider = GetComponent<Engine::Collider>();
  if (!_collider) world().log().Warning("CollectibleBall on '" + name() + "': no collider on its object; it cannot be picked up");
  ShowLevel();
}

void CollectıbleBall::OnTriggerEntered(Engine::Collider& other) {
  Engine::GameObject& touching = other.gameObject();
  if (auto* ball = touching.GetComponent<ThrowableBall>(); ball && ball->ballState() == BallState::Thrown) {
    // The sum stays fractional and is rounded only when shown or handed over: 1.2 plus a ball of
    // level 3 is 4.2, shown as 5, whereas adding to the rounded 2 would not change the 5 here but
    // would drift over several hits.
    level += static_cast<float>(ball->level);
    ShowLevel();
    if (TweenAnimation* animation = tweenAnim.Get()) {
      // Rewinding first makes each hit play the animation from its first step instead of moving on
      // to the next.
      animation->Rewind();
      animation->PlayNext();
    }
    ball->PlayDisappearAnimation();
  } else if (auto* queue = touching.GetComponent<PlayerQueueController>()) {
    queue->AddNewBall(ShownLevel());
    Disappear();
  }
}

void CollectıbleBall::Disappear() {
  // The collider goes first, so running through the pickup again during or after the animation
  // queues no second ball.
  if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
  auto& tweens = world().Service<Engine::TweenManager>();
  Engine::TweenOptions options;
  // The callback runs after the 0.5 second punch, when the object may be gone, so it holds a
  // handle and checks it. Starting the shrink there also keeps two tweens from driving the scale
  // together.
  Engine::Handle<Engine::Transform> self(&transform());
  options.onComplete = [self] {
    if (Engine::Transform* t = self.Get()) {
      t->world().Service<Engine::TweenManager>().Scale(*t, glm::vec3(0.0f), DisappearShrinkSeconds);
    }
  };
  tweens.PunchScale(transform(), glm::vec3(DisappearPunch), DisappearPunchSeconds, 1, 1.0f, std::move(options));
}

}  // namespace Zephlark::Game
