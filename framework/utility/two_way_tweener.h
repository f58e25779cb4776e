#pragma once
// Flips its object between two recorded poses with snapshot tweens (a lid that opens and closes,
// a panel that slides in and out). It always knows the pose it was last sent to, even while the
// tween is still running; a new request replaces the running tween.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "framework/utility/snapshot.h"
#include "framework/utility/snapshot_tween_config.h"

namespace Zephlark::Orlimo {

class TwoWayTweener : public Engine::Behaviour {
 public:
  enum class State : int32_t { First = 0, Second = 1 };

  TwoWayTweener() { SetFrameMoments(Engine::FrameMoment::None); }

  Snapshot FirstSnapshot;
  Snapshot SecondSnapshot;
  // How to move to each pose; never null.
  std::shared_ptr<SnapshotTweenConfig> ToFirstTweenConfig = std::make_shared<SnapshotTweenConfig>();
  std::shared_ptr<SnapshotTweenConfig> ToSecondTweenConfig = std::make_shared<SnapshotTweenConfig>();

  // The pose last tweened to; First until the first request.
  State CurrentState() const { return _currentState; }
  // The running sequence (a dead handle once it ended).
  Engine::Sequence ActiveTween() const { return _activeTween; }
  // True from a request until its sequence reaches its end.
  bool IsCurrentlyTweening() const { return _isCurrentlyTweening; }

  // Tweens to that pose. A running tween is killed first, jumping to its end when
  // completeActiveTween is set. `callback` runs when the new tween reaches its end.
  void TweenToFirst(bool completeActiveTween = false, std::function<void()> callback = {});
  void TweenToSecond(bool completeActiveTween = false, std::function<void()> callback = {});
  // From Second to the first pose, from First to the second. Another state throws
  // ArgumentOutOfRangeError.
  void TweenToNext(bool completeActiveTween = false, std::function<void()> callback = {});

  void OnDestroyed() override;

 private:
  void TweenTo(State state, bool completeActiveTween, std::function<void()> callback);

  State _currentState = State::First;
  Engine::Sequence _activeTween;
  bool _isCurrentlyTweening = false;
};

}  // namespace Zephlark::Orlimo
