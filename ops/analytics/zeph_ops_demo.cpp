/*
 * Turns frame time, button presses and ad events into ad requests, button states and label text.
 * Requests leave over the event bus with callbacks that reach the component through a handle, and
 * AdReadyEvent and AdShownEvent come back over the same bus while the component is enabled. The
 * frame tick, the end of an interstitial and a watched rewarded ad share one countdown, and each
 * of them sets it back to the full period.
 */
#include "ops/analytics/zeph_ops_demo.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/events/event_bus.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Verdalis {

using namespace Orlimo;

void ZephOpsDemo::OnEnabled() {
  // OnDisabled rebuilds these listeners from the same methods and object to remove them, so a
  // change here needs the same change there.
  EventBus<AdShownEvent>::AddListener(EventListener<AdShownEvent>::Of<&ZephOpsDemo::OnAdShown>(this));
  EventBus<AdReadyEvent>::AddListener(EventListener<AdReadyEvent>::Of<&ZephOpsDemo::OnAdReady>(this));
}

void ZephOpsDemo::OnDisabled() {
  EventBus<AdShownEvent>::RemoveListener(EventListener<AdShownEvent>::Of<&ZephOpsDemo::OnAdShown>(this));
  EventBus<AdReadyEvent>::RemoveListener(EventListener<AdReadyEvent>::Of<&ZephOpsDemo::OnAdReady>(this));
}

void ZephOpsDemo::OnFirstFrame() {
  interstitialCountdownTime = interstitialPeriod;
  currentLevel = 0;
  SetButtonUsable(AdShownEvent::INT_AD, false);
  SetButtonUsable(AdShownEvent::REWARDED_AD, false);
  if (Engine::Text* text = adNotLoadedYetText.Get()) text->gameObject().SetActive(false);
}

void ZephOpsDemo::OnFrame() {
  interstitialCountdownTime -= world().time().deltaTime();
  if (interstitialCountdownTime <= 0.0f) {
    // The overshoot is dropped: a countdown that reaches -0.01 restarts at 20, not at 19.99.
    interstitialCountdownTime = interstitialPeriod;
    RequestInterstitial();
  }
  // Written after the restart, so with a positive period the label never shows zero or a negative
  // time.
  if (Engine::Text* text = interstitialCounterText.Get()) {
    text->text = "Insterstitial in: " + ToText(interstitialCountdownTime);
  }
}

void ZephOpsDemo::OnInterstitialRequestButtonClicked() { RequestInterstitial(); }

// Leaves the countdown alone: the timer has restarted it before calling, while a button press lets
// it run on until the ad ends.
void ZephOpsDemo::RequestInterstitial() {
  // The callback can outlive this component, so it holds a handle and does nothing once Get
  // returns null.
  Engine::Handle<ZephOpsDemo> self(this);
  EventBus<InterstitialRequestedEvent>::Emit(
      this, InterstitialRequestedEvent(
                [self] {
                  if (ZephOpsDemo* demo = self.Get()) demo->OnInterstitialEnd();
                },
                [](int) {}, ""));
  // Disabling comes after Emit, so the button ends up disabled even if a listener announces the ad
  // as shown during the call.
  SetButtonUsable(AdShownEvent::INT_AD, false);
}

// Counts the pause from the ad's end: a 4-second ad has taken the countdown from 20 to about 16,
// and this puts it back to 20.
void ZephOpsDemo::OnInterstitialEnd() { interstitialCountdownTime = interstitialPeriod; }

void ZephOpsDemo::OnRewardedRequestButtonClicked() {
  Engine::Handle<ZephOpsDemo> self(this);
  EventBus<RewardedRequestedEvent>::Emit(
      this, RewardedRequestedEvent(
                [self] {
                  if (ZephOpsDemo* demo = self.Get()) demo->OnRewardedWatched();
                },
                [] {},
                [self](int code) {
                  if (ZephOpsDemo* demo = self.Get()) demo->OnRewardedFailed(code);
                },
                ""));
  SetButtonUsable(AdShownEvent::REWARDED_AD, false);
}

void ZephOpsDemo::OnRewardedWatched() {
  ++currentLevel;
  if (Engine::Text* text = upgradeLevelText.Get()) text->text = "Upgrade level " + std::to_string(currentLevel);
  interstitialCountdownTime = interstitialPeriod;
}

void ZephOpsDemo::OnRewardedFailed(int code) {
  // Other failure codes pass without a message, and no failure changes the level or the countdown.
  if (code == RewardedRequestedEvent::RW_NO_LOADED_AD) ShowAdNotReadyError();
}

void ZephOpsDemo::OnAdShown(const AdShownEvent& e) { SetButtonUsable(e.adType, true); }
void ZephOpsDemo::OnAdReady(const AdReadyEvent& e) { SetButtonUsable(e.adType, true); }

// An ad type without a button here, such as a banner, maps to null and is ignored, as is a button
// handle that is not set.
void ZephOpsDemo::SetButtonUsable(int adType, bool usable) {
  Engine::Button* button = adType == AdShownEvent::INT_AD        ? requestInterstitialButton.Get()
                           : adType == AdShownEvent::REWARDED_AD ? requestRewardedButton.Get()
                                                                 : nullptr;
  if (button) button->SetInteractable(usable);
}

void ZephOpsDemo::ShowAdNotReadyError() {
  Engine::Text* text = adNotLoadedYetText.Get();
  if (!text) return;
  text->gameObject().SetActive(true);
  StartRoutine(HideAdNotReadyErrorAfter(adNotReadyWarningDuration));
}

void ZephOpsDemo::HideAdNotReadyError() {
  if (Engine::Text* text = adNotLoadedYetText.Get()) text->gameObject().SetActive(false);
}

// The label is looked up again after the wait, so one that has gone in the meantime is skipped.
Engine::Routine ZephOpsDemo::HideAdNotReadyErrorAfter(float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  HideAdNotReadyError();
}

}  // namespace Zephlark::Verdalis
