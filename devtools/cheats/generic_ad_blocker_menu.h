#pragma once
// The ad-switch panel: three on-off buttons for the interstitial, rewarded and banner switches of
// the game parameter table ("int_ad_enabled", "rw_ad_enabled", "banner_ad_enabled"; 1 on, 0 off).
// It reads them on its first frame (a missing one counts as on) and writes each press through the
// table, which stores a saved parameter and announces the change. Nothing in the game reads the
// switches when it shows ads.

#include <string>

#include "devtools/cheats/toggle_cheat_button.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_event.h"

namespace Zephlark::Game::Cheats {

class GenericAdBlockerMenu : public Engine::Behaviour {
 public:
  Engine::Handle<ToggleCheatButton> toggleInterstitialAdButton;
  Engine::Handle<ToggleCheatButton> toggleRewardedAdButton;
  Engine::Handle<ToggleCheatButton> toggleBannerAdButton;
  // The switches as last read or set.
  bool intAdEnabled = true;
  bool rwAdEnabled = true;
  bool bannerAdEnabled = true;

  GenericAdBlockerMenu() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // Captions the three buttons and binds their clicks.
  void OnCreated() override;
  void OnDestroyed() override;
  // Reads the three switches from the parameter table and shows them.
  void OnFirstFrame() override;

  void OnInterstitialToggle();
  void OnRewardedToggle();
  void OnBannerToggle();

 private:
  void ToggleVariable(bool& variable, const std::string& paramName, ToggleCheatButton* toggleButton);

  struct Binding {
    Engine::Handle<Engine::Button> button;
    Engine::UiListenerId id = 0;
  };
  Binding _bindings[3];
};

}  // namespace Zephlark::Game::Cheats
