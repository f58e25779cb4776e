#pragma once
// The ops demo screen: it asks the ads facade for an interstitial every `interstitialPeriod`
// seconds and on its button, and for a rewarded ad on the other button; each watched rewarded ad
// raises a counter shown as an upgrade level. The request buttons start disabled and become usable
// when an ad of their type is ready (AdReadyEvent) or shown (AdShownEvent); a request disables its
// button again until the next one.
//
// An automatic request restarts the countdown, as the end of the interstitial does: the facade
// shows each request it can serve, so asking again every frame until the ad ends would restart the
// ad every frame.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/events/event_listener.h"
#include "framework/events/ops_events.h"

namespace Zephlark::Verdalis {

class ZephOpsDemo : public Engine::Behaviour {
 public:
  // Seconds between automatic interstitial requests (editor-set).
  float interstitialPeriod = 20.0f;
  // How long the ad-not-loaded text stays, in seconds (editor-set).
  float adNotReadyWarningDuration = 3.0f;
  Engine::Handle<Engine::Button> requestInterstitialButton;
  Engine::Handle<Engine::Button> requestRewardedButton;
  Engine::Handle<Engine::Text> upgradeLevelText;
  Engine::Handle<Engine::Text> interstitialCounterText;
  Engine::Handle<Engine::Text> adNotLoadedYetText;
  // Seconds left to the next automatic interstitial.
  float interstitialCountdownTime = 0.0f;
  // Rewarded ads watched.
  int currentLevel = 0;

  ZephOpsDemo() { SetFrameMoments(Engine::FrameMoment::FirstFrame | Engine::FrameMoment::Frame); }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void OnInterstitialRequestButtonClicked();
  void OnRewardedRequestButtonClicked();
  void OnAdShown(const Orlimo::AdShownEvent& e);
  void OnAdReady(const Orlimo::AdReadyEvent& e);

  void ShowAdNotReadyError();
  void HideAdNotReadyError();

 private:
  void RequestInterstitial();
  void OnInterstitialEnd();
  void OnRewardedWatched();
  void OnRewardedFailed(int code);
  void SetButtonUsable(int adType, bool usable);
  Engine::Routine HideAdNotReadyErrorAfter(float seconds);
};

}  // namespace Zephlark::Verdalis
