#include "ops/fake_interstitial_ad.h"

#include "engine/core/game_object.h"

namespace Zephlark::Verdalis {

void FakeInterstitialAd::Display(float duration, std::function<void()> onEnd) {
  gameObject().SetActive(true);
  StartRoutine(Countdown(duration, std::move(onEnd)));
}

Engine::Routine FakeInterstitialAd::Countdown(float duration, std::function<void()> onEnd) {
  const float step = StepLength(duration);
  float remaining = duration;
  while (true) {
    ShowRemaining(remaining);
    if (!(remaining > 0.0f)) break;
    co_await Engine::WaitForSeconds(step);
    remaining -= step;
  }
  // Deactivating stops this routine once it suspends; it still finishes this pass.
  gameObject().SetActive(false);
  if (onEnd) onEnd();
}

}  // namespace Zephlark::Verdalis
