#pragma once
// A weak, copyable handle to a tween or a sequence. It reads as dead (IsActive() false) once the
// tween was killed or completed (auto-kill), its target was destroyed, or its world ended; every
// call on a dead handle does nothing and reads zero. It resolves against the current world.
//
// The setters return a copy of the handle so they chain after creation:
//   tweens.MoveZ(t, z - 4, 0.5f).SetEase(Ease::OutQuad).OnComplete([this] { _multiplier = 1; });
// Timing settings (delay, loops, relative, speed-based) take effect only before the tween starts,
// which is its first update; ease and callbacks may change at any time.

#include <cstdint>
#include <functional>

#include "engine/tween/tween_options.h"

namespace Engine {

class Object;
class TweenManager;

class Tween {
 public:
  Tween() = default;

  // ---- state ----
  // Not killed, not auto-killed at completion, and its target still exists.
  bool IsActive() const;
  // Active, not paused and not at its end (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  // Reached its end (only readable while active, so for tweens that do not auto-kill).
  bool IsComplete() const;
  // Part of a sequence: the sequence drives and controls it.
  bool IsNested() const;
  // Seconds played, without the delay; with includeLoops false, within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Seconds of one loop, or of all loops (infinity for endless loops). For a speed-based tween
  // the duration is known once it started.
  float Duration(bool includeLoops = true) const;
  // Loops played to their end so far.
  int CompletedLoops() const;

  // ---- control (ignored on nested tweens, which their sequence drives) ----
  // Kills the tween. With complete, it first jumps to its end and calls OnComplete (an endless
  // loop ends at the end of its current loop). OnKill is called either way.
  void Kill(bool complete = false) const;
  // Jumps to the end and calls OnComplete; then the tween is killed unless it does not auto-kill.
  void Complete() const;
  void Pause() const;
  void Play() const;
  // Back to the start values, the delay to be waited again, paused.
  void Rewind() const;
  // Back to the start values and playing (the delay is waited again).
  void Restart() const;

  // ---- settings ----
  Tween SetEase(Ease ease) const;
  Tween SetEase(EaseFunction curve) const;
  Tween SetDelay(float seconds) const;
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  Tween SetRelative(bool relative = true) const;
  Tween SetSpeedBased(bool speedBased = true) const;
  Tween SetRealTime(bool realTime = true) const;
  Tween SetSnapping(bool snapping = true) const;
  Tween SetAutoKill(bool autoKill) const;
  Tween SetId(uint64_t id) const;
  // The object the tween belongs to (see TweenOptions::target); transform tweens keep their transform.
  Tween SetTarget(const Object* target) const;
  Tween OnStart(std::function<void()> callback) const;
  Tween OnUpdate(std::function<void()> callback) const;
  Tween OnComplete(std::function<void()> callback) const;
  Tween OnKill(std::function<void()> callback) const;

  bool operator==(const Tween&) const = default;
  // True for a handle that never named a tween (a default one).
  bool IsNull() const { return _generation == 0; }

 protected:
  friend class TweenManager;
  Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
  static TweenManager* Manager();

  uint32_t _index = 0;
  uint32_t _generation = 0;  // 0 never names a tween
};

// A timeline of tweens and callbacks, itself a tween: it has a delay, loops and callbacks, and is
// controlled like one. Items are added before it starts (its first update); after that, adding is
// refused with a warning. An added tween must be fresh (never updated) and not in another sequence;
// from then on the sequence drives it, and the tween's own delay and loops play inside it (endless
// loops count as one). Callbacks at a time fire when playback passes that time going forward, so a
// yoyo sequence calls them on its forward passes only. Killing a sequence kills its items without
// their OnKill; completing it plays the rest of the timeline at once, callbacks included. A
// speed-based item gets its length when it is added, from its target's value at that moment.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // Adds the tween at the end of the sequence.
  Sequence Append(Tween tween) const;
  // Adds the tween at the start time of the item added last, so the two run together.
  Sequence Join(Tween tween) const;
  // Adds the tween at `seconds` from the sequence's start.
  Sequence Insert(float seconds, Tween tween) const;
  // Adds the tween at the start, moving everything else later by its length.
  Sequence Prepend(Tween tween) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float seconds, std::function<void()> callback) const;
  Sequence PrependCallback(std::function<void()> callback) const;
  // Empty time at the end / at the start.
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;

 private:
  friend class TweenManager;
  Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

}  // namespace Engine
