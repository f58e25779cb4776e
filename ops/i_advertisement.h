#pragma once
// The advertising service as gameplay code sees it: taken from the interface bus (highest
// priority first) and asked for rewarded and interstitial ads. Who serves them (the simulated
// facade, a real network) is not the caller's business.
//
// Ad types are the integers of the ad events: 0 interstitial, 1 rewarded, 2 banner. A failure
// callback receives 1 (no loaded ad), 2 (failed to load) or 3 (failed to display).

#include <functional>
#include <string>

namespace Zephlark::Common {

class IAdvertisement {
 public:
  // Names of the game parameters that switch ad kinds on and off (written by the developer tools).
  static constexpr const char* INT_AD_ENABLE_PARAM_NAME = "int_ad_enabled";
  static constexpr const char* REWARDED_AD_ENABLE_PARAM_NAME = "rw_ad_enabled";
  static constexpr const char* BANNER_AD_ENABLE_PARAM_NAME = "banner_ad_enabled";

  virtual ~IAdvertisement() = default;

  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // Exactly one of watched or canceled follows a shown ad; failed (with its code) when none shows.
  virtual void ShowRewardedAd(std::function<void()> onAdWatched, std::function<void()> onAdCanceled = {},
                              std::function<void(int)> onAdFailed = {}, std::string description = {}) = 0;
  virtual void ShowInterstitialAd(std::function<void()> onAdFinished = {}, std::string description = {}) = 0;
  // The number of loaded ads of that type.
  virtual int GetNumberOfAds(int adType) = 0;
  virtual void OnTrackingConsent(bool authorized) = 0;
};

}  // namespace Zephlark::Common
