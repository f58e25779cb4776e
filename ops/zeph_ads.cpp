/*
 * Simulates an ad network behind the event bus and IAdvertisement. Event handlers unpack their
 * event and call the matching interface method, so both routes share one set of rules. A show
 * request passes the count check, then the panel check, and only then displays, uses up an ad and
 * starts the next load. Loads are routines that wait a random time and then raise the count and
 * announce the ad. The counts in numberOfLoadedAds tie these steps together, and the first frame
 * sets them going.
 */
#include "ops/zeph_ads.h"

#include "engine/core/world.h"
#include "framework/core/debug_logger.h"
#include "framework/core/value_text.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "ops/not_implemented_error.h"

namespace Zephlark::Verdalis {

namespace {
using Orlimo::AskLoadedAdCountEvent;
using Orlimo::EventBus;
using Orlimo::EventListener;
using Orlimo::EventSender;
using Orlimo::InterstitialRequestedEvent;
using Orlimo::RewardedRequestedEvent;

// These values index numberOfLoadedAds directly, so they must stay below NUM_AD_TYPES.
constexpr int kInterstitial = AskLoadedAdCountEvent::INT_AD;
constexpr int kRewarded = AskLoadedAdCountEvent::REWARDED_AD;

// The handlers share their names with the IAdvertisement calls, so each listener names its overload.
EventListener<InterstitialRequestedEvent> InterstitialListener(ZephAds* ads) {
  // OnEnabled and OnDisabled both build their listener through this helper, so the one removed
  // equals the one added.
  return EventListener<InterstitialRequestedEvent>::Of(
      ads, static_cast<void (ZephAds::*)(EventSender, const InterstitialRequestedEvent&)>(&ZephAds::ShowInterstitialAd));
}
EventListener<RewardedRequestedEvent> RewardedListener(ZephAds* ads) {
  return EventListener<RewardedRequestedEvent>::Of(
      ads, static_cast<void (ZephAds::*)(EventSender, const RewardedRequestedEvent&)>(&ZephAds::ShowRewardedAd));
}
EventListener<AskLoadedAdCountEvent> AdCountListener(ZephAds* ads) {
  return EventListener<AskLoadedAdCountEvent>::Of(
      ads, static_cast<void (ZephAds::*)(EventSender, const AskLoadedAdCountEvent&)>(&ZephAds::GetNumberOfAds));
}
}  // namespace

void ZephAds::OnEnabled() {
  EventBus<InterstitialRequestedEvent>::AddListener(InterstitialListener(this));
  EventBus<RewardedRequestedEvent>::AddListener(RewardedListener(this));
  EventBus<AskLoadedAdCountEvent>::AddListener(AdCountListener(this));
  Orlimo::InterfaceBus<Common::IAdvertisement>::Register(this, 0);
}

void ZephAds::OnDisabled() {
  EventBus<InterstitialRequestedEvent>::RemoveListener(InterstitialListener(this));
  EventBus<RewardedRequestedEvent>::RemoveListener(RewardedListener(this));
  EventBus<AskLoadedAdCountEvent>::RemoveListener(AdCountListener(this));
  Orlimo::InterfaceBus<Common::IAdvertisement>::Remove(this);
}

void ZephAds::OnFirstFrame() {
  // Until this frame the counts are zero and show requests find no ad. Afterwards each type stands
  // at 1, and at 2 once its first load ends.
  numberOfLoadedAds.fill(0);
  SimulateAdLoad(kInterstitial);
  SimulateAdLoad(kRewarded);
}

void ZephAds::ShowInterstitialAd(EventSender, const InterstitialRequestedEvent& e) {
  // The event's failure callback is not passed on, because the interface call has no parameter for
  // it.
  ShowInterstitialAd(e.onInterstitialEnd, e.description);
}

void ZephAds::ShowRewardedAd(EventSender, const RewardedRequestedEvent& e) {
  ShowRewardedAd(e.onRewardedWatched, e.onRewardedCanceled, e.onRewardedFailed, e.description);
}

void ZephAds::GetNumberOfAds(EventSender, const AskLoadedAdCountEvent& e) {
  // The answer is written through a const event, so the asker must keep its event object and read
  // the result after Emit returns.
  e.numberOfLoadedAdsResult = GetNumberOfAds(e.adType);
}

void ZephAds::ShowBanner() { throw NotImplementedError(); }

void ZephAds::HideBanner() { throw NotImplementedError(); }

void ZephAds::ShowRewardedAd(std::function<void()> onAdWatched, std::function<void()> onAdCanceled,
                             std::function<void(int)> onAdFailed, std::string) {
  // The count is checked before the panel, so with neither available the requester hears
  // RW_NO_LOADED_AD.
  if (numberOfLoadedAds[kRewarded] <= 0) {
    if (onAdFailed) onAdFailed(RewardedRequestedEvent::RW_NO_LOADED_AD);
    return;
  }
  FakeRewardedAd* panel = fakeRewardedAd.Get();
  if (!panel) {
    // Nothing can be shown: the loaded ad stays counted and the requester hears of the failure.
    Orlimo::DebugLogger::Error("ZephAds: no FakeRewardedAd panel is set, so the rewarded ad cannot be shown");
    if (onAdFailed) onAdFailed(RewardedRequestedEvent::RW_FAILED_TO_DISPLAY);
    return;
  }
  // The integer range leaves out its maximum: the defaults 3 and 15 give 3 to 14 seconds.
  const int length = world().random().Range(minRewardedShowTime, maxRewardedShowTime);
  // The callbacks are moved only here, after the failure exits. From now on the panel decides
  // whether the watched or the canceled one runs.
  panel->Display(static_cast<float>(length), std::move(onAdWatched), std::move(onAdCanceled));
  // With a count of 1 this gives 0, and SimulateAdLoad brings it back to 1 at once, so another
  // request can be met without waiting.
  numberOfLoadedAds[kRewarded] -= 1;
  SimulateAdLoad(kRewarded);
}

void ZephAds::ShowInterstitialAd(std::function<void()> onAdFinished, std::string) {
  // There is no failure callback to tell, so the caller gets no sign that nothing was shown.
  if (numberOfLoadedAds[kInterstitial] <= 0) return;
  FakeInterstitialAd* panel = fakeInterstitialAd.Get();
  if (!panel) {
    Orlimo::DebugLogger::Error("ZephAds: no FakeInterstitialAd panel is set, so the interstitial cannot be shown");
    return;
  }
  // With the defaults 3 and 10 the ad lasts 3 to 9 whole seconds.
  const int length = world().random().Range(minInterstitialShowTime, maxInterstitialShowTime);
  panel->Display(static_cast<float>(length), std::move(onAdFinished));
  numberOfLoadedAds[kInterstitial] -= 1;
  SimulateAdLoad(kInterstitial);
}

// The check keeps types such as -1 or a banner from indexing outside the array.
int ZephAds::GetNumberOfAds(int adType) { return IsCounted(adType) ? numberOfLoadedAds[adType] : 0; }

void ZephAds::OnTrackingConsent(bool authorized) {
  // Consent is only logged; no later request depends on it.
  Orlimo::DebugLogger::Info("Zeph ops, User authorized app tracking: " + Orlimo::ValueText(authorized));
}

void ZephAds::SimulateAdLoad(int adType) {
  // The bounds are read when a load starts, so changing them does not affect loads already
  // waiting.
  const float wait = world().random().Range(minAdWaitTime, maxAdWaitTime);
  StartRoutine(WaitAd(adType, wait));
  // This is the first of the two increments of a load; OnAdLoaded adds the second.
  numberOfLoadedAds[adType] += 1;
}

// Both arguments are taken by value, so the suspended routine keeps its own copies after
// SimulateAdLoad has returned.
Engine::Routine ZephAds::WaitAd(int adType, float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  OnAdLoaded(adType);
}

void ZephAds::OnAdLoaded(int adType) {
  // Raised before the event goes out, so a listener that asks for the count already sees the new
  // ad.
  numberOfLoadedAds[adType] += 1;
  Orlimo::DebugLogger::Info("Ad ready");
  EventBus<Orlimo::AdReadyEvent>::Emit(this, Orlimo::AdReadyEvent(adType));
}

}  // namespace Zephlark::Verdalis
