/*
 * Plays a list of tween steps one call at a time, with _next as the cursor. Before a step starts,
 * its target's pose is saved, and the tween joins _running. Rewind uses both lists to stop the
 * motion and restore the poses, then sets the cursor back to the first step.
 */
#include "game/plinko/spawner_animation.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace Zephlark::Game {

// A handle that was never set means the spawner itself; one whose target has since gone gives
// null, which PlayNext skips.
Engine::Transform* SpawnerAnimation::TargetOf(const SpawnerAnimationStep& step) const {
  return step.target.Id().IsNull() ? &transform() : step.target.Get();
}

void SpawnerAnimation::OnCreated() {
  _running.reserve(steps.size());
  _rest.reserve(steps.size());
}

// Only the first pose per target is kept: a second step on the same part would otherwise save the
// end of the first as its rest.
void SpawnerAnimation::RememberRestPose(Engine::Transform& target) {
  Engine::Handle<Engine::Transform> handle(target);
  for (const RestPose& r : _rest) {
    if (r.target == handle) return;
  }
  _rest.push_back({handle, target.localPosition(), target.localRotation(), target.localScale()});
}

void SpawnerAnimation::PlayNext() {
  if (_next >= static_cast<int>(steps.size())) return;
  // The cursor moves on before the target is checked, so a step with a lost target is used up and
  // can't block later ones.
  const SpawnerAnimationStep& step = steps[static_cast<size_t>(_next++)];
  Engine::Transform* target = TargetOf(step);
  if (!target) {
    world().log().Warning("SpawnerAnimation on '" + name() + "': step " + std::to_string(_next - 1) +
                          " has lost its target; skipped");
    return;
  }
  RememberRestPose(*target);
  auto& tweens = world().Service<Engine::TweenManager>();
  Engine::TweenOptions options;
  options.ease = step.ease;
  options.delay = step.delay;
  Engine::Tween tween;
  switch (step.kind) {
    case SpawnerAnimationKind::LocalMove:
      tween = tweens.LocalMove(*target, step.value, step.duration, std::move(options));
      break;
    case SpawnerAnimationKind::LocalRotate:
      tween = tweens.LocalRotate(*target, step.value, step.duration, Engine::RotateMode::Fast, std::move(options));
      break;
    case SpawnerAnimationKind::LocalScale:
      tween = tweens.Scale(*target, step.value, step.duration, std::move(options));
      break;
    case SpawnerAnimationKind::PunchScale:
      tween = tweens.PunchScale(*target, step.value, step.duration, 1, 1.0f, std::move(options));
      break;
  }
  std::erase_if(_running, [](const Engine::Tween& t) { return !t.IsActive(); });
  _running.push_back(tween);
}

void SpawnerAnimation::Rewind() {
  // Tweens are killed before the poses are restored, or a running one would move its target away
  // again.
  for (const Engine::Tween& t : _running) t.Kill(false);
  _running.clear();
  for (const RestPose& r : _rest) {
    if (Engine::Transform* t = r.target.Get()) {
      t->SetLocalPositionAndRotation(r.position, r.rotation);
      t->SetLocalScale(r.scale);
    }
  }
  _next = 0;
}

bool SpawnerAnimation::IsPlaying() const {
  return std::any_of(_running.begin(), _running.end(), [](const Engine::Tween& t) { return t.IsPlaying(); });
}

}  // namespace Zephlark::Game
