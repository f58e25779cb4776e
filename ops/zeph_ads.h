#pragma once
// The ads facade: answers ad requests from the event bus and through IAdvertisement on the
// interface bus. It reaches no ad network: it simulates one, keeping a count of loaded ads per type
// (interstitial, rewarded), making each simulated load take a random time of game time, and showing
// its own full-screen panels with a countdown. Available on both buses only while enabled.
//
// Loaded counts: a type's count rises by one when a simulated load starts and by one more when it
// ends, and every ad shown starts a new load; so after the first frame each type counts at least 1.

#include <array>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "framework/events/event_listener.h"
#include "framework/events/ops_events.h"
#include "ops/fake_interstitial_ad.h"
#include "ops/fake_rewarded_ad.h"
#include "ops/i_advertisement.h"

namespace Zephlark::Verdalis {

class ZephAds : public Engine::Behaviour, public Common::IAdvertisement {
 public:
  // The ad types counted: interstitial (0) and rewarded (1).
  static constexpr int NUM_AD_TYPES = 2;

  // Bounds of a simulated load, in seconds, both inclusive.
  float minAdWaitTime = 10.0f;
  float maxAdWaitTime = 15.0f;
  // Lengths of the simulated ads in whole seconds: from the minimum up to, not including, the maximum.
  int minInterstitialShowTime = 3;
  int maxInterstitialShowTime = 10;
  int minRewardedShowTime = 3;
  int maxRewardedShowTime = 15;
  // Loaded ads per type, indexed by ad type.
  std::array<int, NUM_AD_TYPES> numberOfLoadedAds{0, 0};
  Engine::Handle<FakeInterstitialAd> fakeInterstitialAd;
  Engine::Handle<FakeRewardedAd> fakeRewardedAd;

  ZephAds() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  void OnEnabled() override;
  void OnDisabled() override;
  // Counts start from nothing, then one load of each type begins.
  void OnFirstFrame() override;

  // ---- requests over the event bus ----
  // The event's failure callback is never called: an interstitial request without a loaded ad
  // goes unanswered.
  void ShowInterstitialAd(Orlimo::EventSender sender, const Orlimo::InterstitialRequestedEvent& e);
  void ShowRewardedAd(Orlimo::EventSender sender, const Orlimo::RewardedRequestedEvent& e);
  // Writes the loaded count of the asked type into the event's answer.
  void GetNumberOfAds(Orlimo::EventSender sender, const Orlimo::AskLoadedAdCountEvent& e);

  // ---- IAdvertisement ----
  // The facade has no banner: both raise NotImplementedError.
  void ShowBanner() override;
  void HideBanner() override;
  // With a loaded rewarded ad: shows the panel and starts the next load; otherwise onAdFailed(1).
  // The description is ignored.
  void ShowRewardedAd(std::function<void()> onAdWatched, std::function<void()> onAdCanceled = {},
                      std::function<void(int)> onAdFailed = {}, std::string description = {}) override;
  // With a loaded interstitial: shows the panel and starts the next load; otherwise nothing at all.
  void ShowInterstitialAd(std::function<void()> onAdFinished = {}, std::string description = {}) override;
  // Interstitial and rewarded only; the facade counts no other type and answers 0 for it.
  int GetNumberOfAds(int adType) override;
  void OnTrackingConsent(bool authorized) override;

 private:
  void SimulateAdLoad(int adType);
  Engine::Routine WaitAd(int adType, float seconds);
  void OnAdLoaded(int adType);
  static bool IsCounted(int adType) { return adType >= 0 && adType < NUM_AD_TYPES; }
};

}  // namespace Zephlark::Verdalis
