#include "framework/utility/base_tween_settings.h"

namespace Zephlark::Orlimo {

Engine::Tween BaseTweenSettings::ApplySettings(Engine::Tween tween) const {
  tween.SetDelay(delay);
  // A custom curve that was never drawn falls back to the named ease rather than to no easing.
  if (customCurve && curve) {
    tween.SetEase(curve);
  } else {
    tween.SetEase(ease);
  }
  if (speedBased) tween.SetSpeedBased(true);
  return tween;
}

}  // namespace Zephlark::Orlimo
