/*
 * Plays a list of authored feedbacks in one call, passing particles, sounds and camera shakes
 * straight to their components and running scale punches itself over game time. PlayFeedbacks
 * resolves each target, and StartPunch stores a punch with the target's rest scale in the shared
 * punch list. One routine, RunPunches, works through that list each frame and ends when it is
 * empty; StartPunch starts it again when needed. Disabling the player restores the rest scales at
 * once.
 */
#include "engine/standins/feedback_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

const char* ToString(FeedbackKind kind) {
  switch (kind) {
    case FeedbackKind::PunchScale: return "PunchScale";
    case FeedbackKind::ParticlePlay: return "ParticlePlay";
    case FeedbackKind::SoundPlay: return "SoundPlay";
    case FeedbackKind::CameraShake: return "CameraShake";
  }
  return "?";
}

void FeedbackPlayer::PlayFeedbacks() {
  ++_playCount;
  for (const Feedback& f : feedbacks) {
    bool played = false;
    switch (f.kind) {
      case FeedbackKind::PunchScale:
        played = StartPunch(f);
        break;
      case FeedbackKind::ParticlePlay:
        if (ParticleSystem* p = f.particles.Get()) {
          p->Play();
          played = true;
        }
        break;
      case FeedbackKind::SoundPlay:
        if (AudioSource* s = f.sound.Get()) {
          s->Play();
          played = true;
        }
        break;
      case FeedbackKind::CameraShake: {
        // Only a null handle falls back to the main camera; one whose camera is gone gives
        // nullptr, so the feedback is skipped instead of shaking another view.
        Camera* c = f.camera.Id().IsNull() ? Camera::main(world()) : f.camera.Get();
        if (c) {
          c->Shake(f.amplitude, f.duration);
          played = true;
        }
        break;
      }
    }
    if (!played) {
      world().log().Warning(std::string("FeedbackPlayer on '") + name() + "': the " + ToString(f.kind) +
                            " feedback has no target and was skipped");
    }
    Record(f.kind, played);
  }
}

bool FeedbackPlayer::StartPunch(const Feedback& f) {
  Transform* target = f.target.Id().IsNull() ? &transform() : f.target.Get();
  if (!target) return false;
  if (!gameObject().activeInHierarchy()) return false;
  Handle<Transform> handle(target);
  glm::vec3 rest = target->localScale();
  // A punch of a target already punching keeps its rest scale, so repeated hits never creep.
  auto running = std::find_if(_punches.begin(), _punches.end(), [&](const Punch& p) { return p.target == handle; });
  if (running != _punches.end()) {
    // Copy the rest scale before erasing, which invalidates the iterator; the replacement starts a
    // fresh swing from time zero.
    rest = running->rest;
    _punches.erase(running);
  }
  // A zero or negative duration becomes zero ticks, so the routine's first pass restores the rest
  // scale before reaching the division by duration.
  _punches.push_back({handle, rest, f.punch, std::max(1, f.vibrato), world().time().GameTicks(),
                      Ticks::FromSeconds(f.duration > 0 ? f.duration : 0.0f)});
  if (!world().IsRoutineRunning(_routine)) _routine = StartRoutine(_firstRun ? std::move(_firstRun) : RunPunches());
  return true;
}

Routine FeedbackPlayer::RunPunches() {
  while (!_punches.empty()) {
    Ticks now = world().time().GameTicks();
    for (size_t i = 0; i < _punches.size();) {
      Punch& p = _punches[i];
      Transform* t = p.target.Get();
      Ticks elapsed = now - p.start;
      if (!t || elapsed >= p.duration) {
        if (t) t->SetLocalScale(p.rest);
        _punches.erase(_punches.begin() + static_cast<long>(i));
        continue;
      }
      // A damped swing: sin over (vibrato + 1/2) periods, fading linearly to rest.
      float u = static_cast<float>(static_cast<double>(elapsed.value) / static_cast<double>(p.duration.value));
      // With vibrato 1 and punch 0.2, u = 1/6 gives sin(π/2) × 5/6, an offset of about +0.167; u =
      // 1/2 gives -0.1.
      float swing = std::sin(u * std::numbers::pi_v<float> * (2.0f * static_cast<float>(p.vibrato) + 1.0f)) * (1.0f - u);
      t->SetLocalScale(p.rest + p.punch * swing);
      ++i;
    }
    if (_punches.empty()) break;
    co_await NextFrame();
  }
}

void FeedbackPlayer::OnEnabled() {
  // At most one punch per feedback runs at a time: room for them all before the first hit.
  _punches.reserve(feedbacks.size());
  if (!_firstRun) _firstRun = RunPunches();
}

void FeedbackPlayer::OnDisabled() {
  // The routine ends with the object's deactivation; leave nothing half-punched.
  for (const Punch& p : _punches) {
    if (Transform* t = p.target.Get()) t->SetLocalScale(p.rest);
  }
  _punches.clear();
}

void FeedbackPlayer::Record(FeedbackKind kind, bool played) {
  // At 256 entries the oldest 128 go before the push, leaving 129, so the reserved buffer is never
  // outgrown.
  if (_records.size() >= RecordCapacity) _records.erase(_records.begin(), _records.begin() + static_cast<long>(RecordCapacity / 2));
  _records.push_back({world().time().frameCount(), kind, played});
}

}  // namespace Engine
