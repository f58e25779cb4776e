/*
 * Plays authored steps one per request by handing each to the world's TweenManager, and keeps the
 * returned handles so they can be stopped together. PlayNext moves a cursor through the steps and
 * saves the local pose before starting the first one. Kill stops the running tweens, and Rewind
 * builds on it to restore that pose and reset the cursor.
 */
#include "game/runner/tween_animation.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace Zephlark::Game {

void TweenAnimation::PlayNext() {
  if (_next >= static_cast<int>(steps.size())) return;
  Engine::Transform& t = transform();
  // Saved once and kept across rewinds, so a replay that begins while the object is still deformed
  // cannot make that deformed pose the rest pose.
  if (!_hasRestPose) {
    _restPosition = t.localPosition();
    _restRotation = t.localRotation();
    _restScale = t.localScale();
    _hasRestPose = true;
  }
  const TweenAnimationStep& step = steps[static_cast<size_t>(_next++)];
  auto& tweens = world().Service<Engine::TweenManager>();
  Engine::TweenOptions options;
  options.ease = step.ease;
  options.delay = step.delay;
  options.relative = step.relative;
  Engine::Tween tween;
  switch (step.kind) {
    case TweenAnimationKind::PunchScale:
      tween = tweens.PunchScale(t, step.value, step.duration, step.vibrato, step.elasticity, std::move(options));
      break;
    case TweenAnimationKind::PunchPosition:
      tween = tweens.PunchPosition(t, step.value, step.duration, step.vibrato, step.elasticity, std::move(options));
      break;
    case TweenAnimationKind::PunchRotation:
      tween = tweens.PunchRotation(t, step.value, step.duration, step.vibrato, step.elasticity, std::move(options));
      break;
    case TweenAnimationKind::Scale:
      tween = tweens.Scale(t, step.value, step.duration, std::move(options));
      break;
    case TweenAnimationKind::LocalMove:
      tween = tweens.LocalMove(t, step.value, step.duration, std::move(options));
      break;
    case TweenAnimationKind::LocalRotate:
      tween = tweens.LocalRotate(t, step.value, step.duration, Engine::RotateMode::Fast, std::move(options));
      break;
  }
  // Finished steps drop out here, so the list stays as long as the steps that overlap.
  std::erase_if(_running, [](const Engine::Tween& running) { return !running.IsActive(); });
  _running.push_back(tween);
}

void TweenAnimation::OnCreated() {
  // Room for every step running at once, so playing one adds nothing.
  _running.reserve(steps.size());
}

void TweenAnimation::Rewind() {
  // Kill comes first, since a tween still running could write over the pose restored below.
  Kill(false);
  if (_hasRestPose) {
    Engine::Transform& t = transform();
    t.SetLocalPositionAndRotation(_restPosition, _restRotation);
    t.SetLocalScale(_restScale);
  }
  _next = 0;
}

// The cursor stays where it is: if step 0 is killed, PlayNext goes on with step 1, and only Rewind
// returns to step 0.
void TweenAnimation::Kill(bool complete) {
  for (const Engine::Tween& tween : _running) tween.Kill(complete);
  _running.clear();
}

bool TweenAnimation::IsPlaying() const {
  return std::any_of(_running.begin(), _running.end(), [](const Engine::Tween& t) { return t.IsPlaying(); });
}

}  // namespace Zephlark::Game
