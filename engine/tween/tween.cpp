/*
 * Implements the tween and sequence handles, which hold an index and a generation while the state
 * lives in a record owned by the manager. Each call finds the manager of the current world and
 * then the record, so a handle may outlive its tween: queries then give false or 0 and settings do
 * nothing. Controls such as Kill and Restart go through the manager's Controllable check, and
 * settings that shape the timing must come before the tween starts. Settings return the handle so
 * that calls can be chained.
 */
#include "engine/tween/tween.h"

#include <limits>

#include "engine/tween/tween_manager.h"

namespace Engine {

using detail::kNoTween;

namespace detail {
Ticks SecondsToTicks(float seconds);
}  // namespace detail

// Gives nullptr when there is no current world or it has no tween manager, so callers test the
// result before using it.
TweenManager* Tween::Manager() {
  World* world = World::Current();
  return world ? world->FindService<TweenManager>() : nullptr;
}

// ---- state ----

bool Tween::IsActive() const {
  TweenManager* m = Manager();
  // True while the record can be found, also when it is paused or complete.
  return m && m->Find(*this);
}

bool Tween::IsPlaying() const {
  TweenManager* m = Manager();
  const detail::TweenRecord* r = m ? m->Find(*this) : nullptr;
  // A tween still waiting out its delay counts as playing, since only the paused and complete
  // flags are read.
  return r && !r->paused && !r->complete;
}

bool Tween::IsComplete() const {
  TweenManager* m = Manager();
  const detail::TweenRecord* r = m ? m->Find(*this) : nullptr;
  return r && r->complete;
}

bool Tween::IsNested() const {
  TweenManager* m = Manager();
  const detail::TweenRecord* r = m ? m->Find(*this) : nullptr;
  return r && r->parent != kNoTween;
}

// Without loops the result is the time inside the current loop. For a duration of 2 s, a position
// of 5 s gives 1 and a position of 4 s gives 2, not 0; position 0 stays 0. The test for a positive
// duration also keeps the remainder from dividing by zero.
float Tween::Elapsed(bool includeLoops) const {
  TweenManager* m = Manager();
  const detail::TweenRecord* r = m ? m->Find(*this) : nullptr;
  if (!r) return 0.0f;
  Ticks p = r->position;
  if (!includeLoops && r->duration.value > 0) {
    // A loop boundary counts as the end of the loop that ends there, as the values show.
    if (p.value > 0 && p.value % r->duration.value == 0) return static_cast<float>(r->duration.Seconds());
    p.value %= r->duration.value;
  }
  return static_cast<float>(p.Seconds());
}

float Tween::Duration(bool includeLoops) const {
  TweenManager* m = Manager();
  const detail::TweenRecord* r = m ? m->Find(*this) : nullptr;
  if (!r) return 0.0f;
  if (!includeLoops) return static_cast<float>(r->duration.Seconds());
  // An endless tween of zero length reports 0, because repeating nothing takes no time.
  if (r->Endless()) return r->duration.value > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  return static_cast<float>(r->Total().Seconds());
}

int Tween::CompletedLoops() const {
  TweenManager* m = Manager();
  const detail::TweenRecord* r = m ? m->Find(*this) : nullptr;
  if (!r || !r->started) return 0;
  // Comes before the zero-duration test, so that a finished tween of zero length still reports its
  // loops. The division below rounds down: 5 s into loops of 2 s is 2 completed loops.
  if (r->complete) return r->loops;
  if (r->duration.value <= 0) return 0;
  return static_cast<int>(r->position.value / r->duration.value);
}

// ---- control ----

void Tween::Kill(bool complete) const {
  TweenManager* m = Manager();
  if (!m || !m->Controllable(*this, "Kill")) return;
  if (complete) m->CompleteTween(_index);
  // Completing may already have ended the tween, so it is killed only if still alive. The
  // generation tells it from another tween that has since taken the same index.
  if (m->Alive(_index, _generation)) m->KillTween(_index, true);
}

void Tween::Complete() const {
  TweenManager* m = Manager();
  if (m && m->Controllable(*this, "Complete")) m->CompleteTween(_index);
}

void Tween::Pause() const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Controllable(*this, "Pause") : nullptr) r->paused = true;
}

void Tween::Play() const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Controllable(*this, "Play") : nullptr) r->paused = false;
}

void Tween::Rewind() const {
  TweenManager* m = Manager();
  if (m && m->Controllable(*this, "Rewind")) m->RewindTween(_index);
}

void Tween::Restart() const {
  TweenManager* m = Manager();
  if (!m || !m->Controllable(*this, "Restart")) return;
  m->RewindTween(_index);
  // Rewinding may end the tween, so it is checked again and its record fetched anew instead of
  // using a pointer from before the call.
  if (m->Alive(_index, _generation)) m->At(_index).paused = false;
}

// ---- settings ----

namespace {
// The record when the tween has not started yet and is not nested (its timing is still open).
detail::TweenRecord* Unstarted(detail::TweenRecord* r, const char* what, World& world) {
  if (!r) return nullptr;
  // A tween counts as begun once part of its delay has passed, even if it has not started. A
  // missing record returns quietly; one that is found too late logs a warning with the setting's
  // name.
  if (r->parent != kNoTween || r->started || r->delayElapsed.value > 0) {
    world.log().Warning(std::string("Tween.") + what + " ignored: the tween already started or is in a sequence");
    return nullptr;
  }
  return r;
}
}  // namespace

Tween Tween::SetEase(Ease ease) const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(*this) : nullptr) {
    r->ease = ease;
    // Drops a custom curve set earlier, so that the last SetEase call decides. Both overloads also
    // work on a running tween.
    r->customEase = nullptr;
  }
  return *this;
}

Tween Tween::SetEase(EaseFunction curve) const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(*this) : nullptr) r->customEase = std::move(curve);
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  TweenManager* m = Manager();
  if (auto* r = m ? Unstarted(m->Find(*this), "SetDelay", m->_world) : nullptr) r->delay = detail::SecondsToTicks(seconds);
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  TweenManager* m = Manager();
  if (auto* r = m ? Unstarted(m->Find(*this), "SetLoops", m->_world) : nullptr) {
    // Any negative count becomes -1, meaning endless, and 0 becomes 1: -5 gives -1, 0 gives 1 and
    // 3 stays 3.
    r->loops = loops < 0 ? -1 : std::max(loops, 1);
    bool punch = r->kind == detail::TweenKind::PunchScale || r->kind == detail::TweenKind::PunchPosition ||
                 r->kind == detail::TweenKind::PunchRotation;
    // A punch ends where it began, so it has no change to build up from loop to loop; Incremental
    // falls back to Restart.
    r->loopType = punch && type == LoopType::Incremental ? LoopType::Restart : type;
  }
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  TweenManager* m = Manager();
  if (auto* r = m ? Unstarted(m->Find(*this), "SetRelative", m->_world) : nullptr) {
    bool punch = r->kind == detail::TweenKind::PunchScale || r->kind == detail::TweenKind::PunchPosition ||
                 r->kind == detail::TweenKind::PunchRotation;
    // Punch tweens keep the value they were created with, and the call is ignored without a
    // warning.
    if (!punch) r->relative = relative;
  }
  return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
  TweenManager* m = Manager();
  if (auto* r = m ? Unstarted(m->Find(*this), "SetSpeedBased", m->_world) : nullptr) {
    bool punch = r->kind == detail::TweenKind::PunchScale || r->kind == detail::TweenKind::PunchPosition ||
                 r->kind == detail::TweenKind::PunchRotation;
    // A sequence gets its length from its contents, so overwriting the duration below would lose
    // it.
    if (punch || r->kind == detail::TweenKind::Sequence) return *this;
    r->speedBased = speedBased;
    // The duration is zero while speed-based, and Duration() reports that. The argument given at
    // creation is kept apart, so switching back restores the length.
    r->duration = speedBased ? Ticks{} : detail::SecondsToTicks(r->durationArgument);
  }
  return *this;
}

Tween Tween::SetRealTime(bool realTime) const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(*this) : nullptr) r->realTime = realTime;
  return *this;
}

Tween Tween::SetSnapping(bool snapping) const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(*this) : nullptr) r->snapping = snapping;
  return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(*this) : nullptr) r->autoKill = autoKill;
  return *this;
}

Tween Tween::SetId(uint64_t id) const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(*this) : nullptr) r->id = id;
  return *this;
}

Tween Tween::SetTarget(const Object* target) const {
  TweenManager* m = Manager();
  auto* r = m ? m->Find(*this) : nullptr;
  // Other kinds keep the target they already have. An id is stored instead of the pointer, so
  // nothing dangles when the target is destroyed; nullptr clears the link.
  if (r && (r->kind == detail::TweenKind::Value || r->kind == detail::TweenKind::Sequence))
    r->target = target ? target->Id() : ObjectId{};
  return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
  TweenManager* m = Manager();
  // Replaces an earlier callback instead of adding to it; the three setters below do the same.
  if (auto* r = m ? m->Find(*this) : nullptr) r->onStart = std::move(callback);
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(*this) : nullptr) r->onUpdate = std::move(callback);
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(*this) : nullptr) r->onComplete = std::move(callback);
  return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->Find(*this) : nullptr) r->onKill = std::move(callback);
  return *this;
}

// ---- sequences ----

using detail::SequencePlace;

// The manager does the placing and gets the place as an enum value. The time stays empty here
// because it is given just for Insert.
Sequence Sequence::Append(Tween tween) const {
  if (TweenManager* m = Manager()) m->AddToSequence(*this, tween, SequencePlace::Append, {});
  return *this;
}
Sequence Sequence::Join(Tween tween) const {
  if (TweenManager* m = Manager()) m->AddToSequence(*this, tween, SequencePlace::Join, {});
  return *this;
}
Sequence Sequence::Insert(float seconds, Tween tween) const {
  // Seconds become ticks here, so the manager works in the same unit as the records.
  if (TweenManager* m = Manager()) m->AddToSequence(*this, tween, SequencePlace::Insert, detail::SecondsToTicks(seconds));
  return *this;
}
Sequence Sequence::Prepend(Tween tween) const {
  if (TweenManager* m = Manager()) m->AddToSequence(*this, tween, SequencePlace::Prepend, {});
  return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  if (TweenManager* m = Manager()) m->AddCallbackToSequence(*this, std::move(callback), SequencePlace::Append, {});
  return *this;
}
Sequence Sequence::InsertCallback(float seconds, std::function<void()> callback) const {
  if (TweenManager* m = Manager())
    m->AddCallbackToSequence(*this, std::move(callback), SequencePlace::Insert, detail::SecondsToTicks(seconds));
  return *this;
}
Sequence Sequence::PrependCallback(std::function<void()> callback) const {
  if (TweenManager* m = Manager()) m->AddCallbackToSequence(*this, std::move(callback), SequencePlace::Prepend, {});
  return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
  TweenManager* m = Manager();
  // A gap is no item: it just lengthens the sequence, and lastStart stays at the item before the
  // gap.
  if (auto* r = m ? m->EditableSequence(*this) : nullptr) r->duration += detail::SecondsToTicks(seconds);
  return *this;
}
Sequence Sequence::PrependInterval(float seconds) const {
  TweenManager* m = Manager();
  if (auto* r = m ? m->EditableSequence(*this) : nullptr) {
    Ticks shift = detail::SecondsToTicks(seconds);
    // The whole timeline moves together. With items at 0 and 1 s and a length of 3 s, an interval
    // of 0.5 s gives starts of 0.5 and 1.5 s and a length of 3.5 s. lastStart is a time on the
    // same line and must move too, or it would no longer match its item.
    for (auto& item : r->items) item.start += shift;
    r->lastStart += shift;
    r->duration += shift;
  }
  return *this;
}

}  // namespace Engine
