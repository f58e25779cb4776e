#pragma once
// Tween timing set on a component in one bundle: duration (or speed), delay and easing, applied
// to any tween with ApplySettings.

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Zephlark::Orlimo {

struct BaseTweenSettings {
  // Seconds, or units per second when speedBased.
  float duration = 0.0f;
  float delay = 0.0f;
  bool speedBased = false;
  // Use `curve` instead of `ease`.
  bool customCurve = false;
  Engine::Ease ease = Engine::Ease::Linear;
  Engine::EaseFunction curve;

  float Duration() const { return duration; }
  // The same number: with speedBased the tween reads it as a speed.
  float Speed() const { return duration; }
  float TotalDuration() const { return duration + delay; }

  // Sets the tween's delay, its easing (`curve` when customCurve and a curve is set, else `ease`)
  // and, with speedBased, marks it speed-based. Returns the tween.
  Engine::Tween ApplySettings(Engine::Tween tween) const;
};

}  // namespace Zephlark::Orlimo
