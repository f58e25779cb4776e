#pragma once
// How a tween runs: the definition every tween is made from, with the defaults game code relies on.
// The same settings can be changed on a fresh tween through its handle (see tween.h) until it starts.

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace Engine {

class Object;

// What happens when a loop ends and another begins.
enum class LoopType : uint8_t {
  Restart,      // jump back to the start values
  Yoyo,         // play backwards, then forwards again
  Incremental,  // carry on from the end values, adding the change once more each loop
};

// How an Euler-angle rotation travels.
enum class RotateMode : uint8_t {
  Fast,         // the shortest way to the end orientation (angles beyond 360 fold back)
  FastBeyond360 // the Euler angles themselves are tweened, so 360 on y is a whole turn
};

struct TweenOptions {
  Ease ease = Ease::OutQuad;
  // When set, replaces `ease`.
  EaseFunction customEase;
  // Seconds before the tween starts (once, not before every loop). Negative or NaN: none.
  float delay = 0.0f;
  // Number of plays; -1 (or any negative) repeats until killed; 0 plays once.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  // The end value is an offset from the value at the start (scale and move "by", not "to").
  bool relative = false;
  // The duration argument is a speed (units, degrees or value units per second); the duration
  // follows from the distance when the tween starts.
  bool speedBased = false;
  // Advance with real time, ignoring the time scale (keeps running while the game is paused).
  bool realTime = false;
  // Round moved positions and tweened values to whole numbers.
  bool snapping = false;
  // Kill at completion; with false a completed tween stays at its end until it is restarted,
  // rewound or killed.
  bool autoKill = true;
  // With false the tween is made paused and waits for Play().
  bool autoPlay = true;
  // For value tweens and sequences: the object the tween belongs to. The tween dies, without any
  // callback, when that object is destroyed, and TweenManager::Kill(object) finds it. Transform
  // tweens always belong to their transform.
  const Object* target = nullptr;
  // A free number to group tweens by (TweenManager::KillById); 0 is none.
  uint64_t id = 0;

  // Called once when the tween starts (after its delay), before its first update.
  std::function<void()> onStart;
  // Called after every update that applied a value.
  std::function<void()> onUpdate;
  // Called when the tween reaches its end (also when completed or killed with completion).
  std::function<void()> onComplete;
  // Called when the tween is killed, by a call or at completion; not when its target died.
  std::function<void()> onKill;
};

}  // namespace Engine
