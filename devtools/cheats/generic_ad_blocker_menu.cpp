/*
 * Ties three toggle buttons to three numeric entries of the game parameter table. Creation
 * captions the buttons and binds their clicks, the first frame loads the stored values into the
 * bool members and the buttons, and a later click flips one member, writes it back as 1 or 0 and
 * updates its button. The table is looked up on the bus at each use; without one the panel warns
 * and works on its own members.
 */
#include "devtools/cheats/generic_ad_blocker_menu.h"

#include <any>

#include "framework/core/debug_logger.h"
#include "framework/events/interface_bus.h"
#include "framework/parameters/game_parameter_table.h"
#include "ops/i_advertisement.h"

namespace Zephlark::Game::Cheats {

using namespace Orlimo;
using Common::IAdvertisement;

namespace {
// On when the parameter reads as a number above 0.
bool ReadSwitch(const GameParameterTable& table, const char* paramName) {
  const std::any value = table.GetValue(paramName, 1);
  if (const int* i = std::any_cast<int>(&value)) return *i > 0;
  // The cast drops the fraction before the comparison, so 1.5 reads as on and 0.5 as off.
  if (const float* f = std::any_cast<float>(&value)) return static_cast<int>(*f) > 0;
  DebugLogger::Warning(std::string("GenericAdBlockerMenu: ") + paramName + " is not a number; it is shown as on");
  return true;
}
}  // namespace

void GenericAdBlockerMenu::OnCreated() {
  struct Setup {
    ToggleCheatButton* toggle;
    const char* on;
    const char* off;
    void (GenericAdBlockerMenu::*handler)();
  };
  // A row's index is also its slot in _bindings, so a skipped row leaves an empty slot and does
  // not shift the others.
  const Setup setups[] = {
      {toggleInterstitialAdButton.Get(), "INT ADS ON", "INT ADS OFF", &GenericAdBlockerMenu::OnInterstitialToggle},
      {toggleRewardedAdButton.Get(), "RW ADS ON", "RW ADS OFF", &GenericAdBlockerMenu::OnRewardedToggle},
      {toggleBannerAdButton.Get(), "BAN ADS ON", "BAN ADS OFF", &GenericAdBlockerMenu::OnBannerToggle},
  };
  Engine::Handle<GenericAdBlockerMenu> self(this);
  for (size_t i = 0; i < 3; ++i) {
    ToggleCheatButton* toggle = setups[i].toggle;
    if (!toggle) continue;
    toggle->SetTexts(setups[i].on, setups[i].off);
    Engine::Button* button = toggle->button.Get();
    if (!button) continue;
    // Copied into the lambda because the setups array is gone by the time a click arrives.
    auto handler = setups[i].handler;
    _bindings[i] = {button, button->onClick.AddListener([self, handler] {
                      if (GenericAdBlockerMenu* menu = self.Get()) (menu->*handler)();
                    })};
  }
}

void GenericAdBlockerMenu::OnDestroyed() {
  for (Binding& b : _bindings) {
    // A slot that was never bound, or whose button is already destroyed, gives null here and is
    // just reset.
    if (Engine::Button* button = b.button.Get()) button->onClick.RemoveListener(b.id);
    b = {};
  }
}

void GenericAdBlockerMenu::OnFirstFrame() {
  if (const GameParameterTable* table = InterfaceBus<GameParameterTable>::Get()) {
    intAdEnabled = ReadSwitch(*table, IAdvertisement::INT_AD_ENABLE_PARAM_NAME);
    rwAdEnabled = ReadSwitch(*table, IAdvertisement::REWARDED_AD_ENABLE_PARAM_NAME);
    bannerAdEnabled = ReadSwitch(*table, IAdvertisement::BANNER_AD_ENABLE_PARAM_NAME);
  } else {
    DebugLogger::Warning("GenericAdBlockerMenu: no game parameter table is registered; the ad switches show as on");
  }
  if (ToggleCheatButton* t = toggleInterstitialAdButton.Get()) t->SetDisplayValue(intAdEnabled);
  if (ToggleCheatButton* t = toggleRewardedAdButton.Get()) t->SetDisplayValue(rwAdEnabled);
  if (ToggleCheatButton* t = toggleBannerAdButton.Get()) t->SetDisplayValue(bannerAdEnabled);
}

void GenericAdBlockerMenu::OnInterstitialToggle() {
  ToggleVariable(intAdEnabled, IAdvertisement::INT_AD_ENABLE_PARAM_NAME, toggleInterstitialAdButton.Get());
}
void GenericAdBlockerMenu::OnRewardedToggle() {
  ToggleVariable(rwAdEnabled, IAdvertisement::REWARDED_AD_ENABLE_PARAM_NAME, toggleRewardedAdButton.Get());
}
void GenericAdBlockerMenu::OnBannerToggle() {
  ToggleVariable(bannerAdEnabled, IAdvertisement::BANNER_AD_ENABLE_PARAM_NAME, toggleBannerAdButton.Get());
}

void GenericAdBlockerMenu::ToggleVariable(bool& variable, const std::string& paramName,
                                          ToggleCheatButton* toggleButton) {
  // The member flips before the table is looked up, so with no table the button still changes
  // while no stored value does.
  variable = !variable;
  if (GameParameterTable* table = InterfaceBus<GameParameterTable>::Get()) {
    table->SetValue(paramName, variable ? 1 : 0);
  } else {
    DebugLogger::Warning("GenericAdBlockerMenu: no game parameter table is registered, so " + paramName +
                         " is not written");
  }
  if (toggleButton) toggleButton->SetDisplayValue(variable);
}

}  // namespace Zephlark::Game::Cheats
