#pragma once
// The stored state of one tween or sequence, owned by the TweenManager. Internal to engine/tween.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/handle.h"
#include "engine/core/time.h"
#include "engine/tween/tween_options.h"

namespace Engine::detail {

constexpr uint32_t kNoTween = std::numeric_limits<uint32_t>::max();

enum class TweenKind : uint8_t {
  Move,              // world position (all axes, or one axis)
  LocalMove,         // local position
  Jump,              // world position with hops
  LocalJump,
  Scale,             // local scale
  PunchScale,        // local scale, back to the start
  PunchPosition,     // local position, back to the start
  PunchRotation,     // local Euler angles, back to the start
  Rotate,            // world rotation, shortest way
  LocalRotate,
  RotateEuler,       // world Euler angles, tweened as numbers (beyond 360)
  LocalRotateEuler,
  Value,             // a getter and a setter of 1 to 4 numbers
  Sequence,
};

// Where Sequence adds an item.
enum class SequencePlace : uint8_t { Append, Join, Insert, Prepend };

// One entry of a sequence's timeline: a nested tween, or a callback when child is kNoTween.
struct SequenceItem {
  Ticks start;
  Ticks span;           // the child's delay plus all its loops; 0 for a callback
  Ticks local{-1};      // where the child was last sent, within [0, span]; -1 before it was reached
  uint32_t child = kNoTween;
  uint32_t childGeneration = 0;
  std::function<void()> callback;
};

struct TweenRecord {
  uint32_t generation = 0;
  uint32_t parent = kNoTween;  // the sequence this tween is nested in

  bool alive = false;
  bool paused = false;
  bool started = false;     // start values taken
  bool complete = false;    // at its end
  bool completing = false;  // inside its completion, so a second completion request only kills
  bool relative = false;
  bool speedBased = false;
  bool realTime = false;
  bool snapping = false;
  bool autoKill = true;
  bool sequenceFresh = true;  // the current loop of a sequence has not run yet
  TweenKind kind = TweenKind::Move;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  int8_t axis = -1;         // moves: -1 all axes, else 0..2
  uint8_t components = 4;   // value tweens: how many of the four numbers are used

  ObjectId target;          // transform for transform tweens, else the owner (may be null)
  uint64_t id = 0;

  Ticks delay;
  Ticks delayElapsed;
  Ticks duration;           // one loop (a sequence's timeline length)
  Ticks position;           // played time over all loops, without the delay
  int loops = 1;            // < 0: endless
  float durationArgument = 0.0f;  // as given; a speed when speedBased

  glm::vec4 from{0.0f};
  glm::vec4 to{0.0f};       // end value; the punch vector for punches
  float power = 0.0f;       // jump power
  int count = 1;            // jump count, punch vibrato
  float elasticity = 1.0f;

  EaseFunction customEase;
  std::function<glm::vec4()> getter;
  std::function<void(const glm::vec4&)> setter;
  std::function<float()> floatGetter;  // a one-number value tween's, used instead of getter/setter
  std::function<void(float)> floatSetter;
  std::function<void()> onStart, onUpdate, onComplete, onKill;

  std::vector<SequenceItem> items;  // in start order; equal starts keep insertion order
  Ticks lastStart;                  // where Join puts the next item

  bool Endless() const { return loops < 0; }
  // Played length of all loops (max for endless loops).
  Ticks Total() const {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    if (Endless() || (duration.value > 0 && loops > kMax / duration.value)) return {kMax};
    return {duration.value * loops};
  }
};

}  // namespace Engine::detail
