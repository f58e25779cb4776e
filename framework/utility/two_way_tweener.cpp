#include "framework/utility/two_way_tweener.h"

#include <string>
#include <utility>

#include "engine/core/handle.h"
#include "framework/core/orlimo_exception.h"
#include "framework/utility/snapshot_tween_builder.h"

namespace Zephlark::Orlimo {

void TwoWayTweener::TweenToFirst(bool completeActiveTween, std::function<void()> callback) {
  TweenTo(State::First, completeActiveTween, std::move(callback));
}

void TwoWayTweener::TweenToSecond(bool completeActiveTween, std::function<void()> callback) {
  TweenTo(State::Second, completeActiveTween, std::move(callback));
}

void TwoWayTweener::TweenToNext(bool completeActiveTween, std::function<void()> callback) {
  switch (_currentState) {
    case State::Second: TweenToFirst(completeActiveTween, std::move(callback)); return;
    case State::First: TweenToSecond(completeActiveTween, std::move(callback)); return;
  }
  throw ArgumentOutOfRangeError("CurrentState", std::to_string(static_cast<int32_t>(_currentState)),
                                "Specified argument was out of the range of valid values. (Parameter 'CurrentState')");
}

void TwoWayTweener::TweenTo(State state, bool completeActiveTween, std::function<void()> callback) {
  _currentState = state;
  // Completing the old sequence runs its end callbacks, which clear the tweening flag: raise the
  // flag only after it is gone, so it reads true for the whole of the new tween.
  if (_activeTween.IsActive()) _activeTween.Kill(completeActiveTween);
  _isCurrentlyTweening = true;

  const bool toSecond = state == State::Second;
  SnapshotTweenBuilder builder(transform(), toSecond ? SecondSnapshot : FirstSnapshot,
                               toSecond ? ToSecondTweenConfig : ToFirstTweenConfig);
  Engine::Sequence sequence = builder.Build();
  // The sequence belongs to the transform; the handle guards against this component alone being
  // destroyed while its object lives on.
  Engine::Handle<TwoWayTweener> self(this);
  sequence.AppendCallback([self] {
    if (TwoWayTweener* tweener = self.Get()) tweener->_isCurrentlyTweening = false;
  });
  if (callback) sequence.AppendCallback(std::move(callback));
  sequence.Play();
  _activeTween = sequence;
}

void TwoWayTweener::OnDestroyed() {
  if (_activeTween.IsActive()) _activeTween.Kill(false);
}

}  // namespace Zephlark::Orlimo
