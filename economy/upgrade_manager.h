#pragma once
// The framework's upgrade shop: a list of upgrade definitions, the player's stage in each
// (persisted), the resources that pay for them and a row of upgrade buttons. A press buys the next
// stage with the upgrade's resource or, when the resource is short, through a rewarded ad from the
// IAdvertisement on the interface bus. Every applied stage is announced with ApplyUpgradeEvent
// (and every upgrade's current values once, on the first frame).
//
// The buttons are redrawn on the first frame, after every change of a registered resource and
// after a purchase paid by an ad. Drawing catches failures per upgrade (no resource by that name,
// no button at that index) and logs their message.

#include <map>
#include <string>
#include <vector>

#include "economy/scriptable_upgrade.h"
#include "economy/ui/upgrade_button.h"
#include "economy/upgrade_resource.h"
#include "economy/upgrade_state.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Zephlark::Orlimo::UpgradeSystem {

class UpgradeManager : public Engine::Behaviour {
 public:
  // The resources the shop works with; names must be unique.
  std::vector<Engine::Handle<UpgradeResource>> resources;
  // The definitions; the index is the upgrade's id.
  std::vector<const ScriptableUpgrade*> upgrades;
  // UI connections: button i shows upgrade i. No more buttons than definitions.
  std::vector<Engine::Handle<UI::UpgradeButton>> upgradeButtons;

  UpgradeManager() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  // Registers every entry of `resources`, in order.
  void OnCreated() override;
  // Builds the states (announcing each upgrade's values), wires the buttons and draws them.
  void OnFirstFrame() override;
  // Takes the redraw handler off every registered resource.
  void OnDestroyed() override;

  // Registers the resource under its name and redraws on its changes. A name already registered
  // raises OrlimoCommonException and changes nothing.
  void AddResource(UpgradeResource& resource);
  // Unregisters the resource of that name and takes the handler off it; false when none.
  bool RemoveResource(const std::string& resourceName);
  // Buys the next stage: with the resource when it holds at least the price, else through a
  // rewarded ad.
  void OnUpgradeClicked(int id);
  // Asks for a rewarded ad that applies the upgrade without charging anything.
  void DisplayRewardedAdForUpgrade(int id);
  // Applies the upgrade waiting for the ad, redraws and emits RewardedWatchedEvent.
  void OnRewardedAdWatched();
  // Names and icons of the buttons, and their press callbacks.
  void SetupUpgradeButtons();
  // Shows every upgrade's stage, price and affordability on its button.
  void DrawUpgrades();

  // The player's stages, parallel to `upgrades` (empty before the first frame).
  const std::vector<UpgradeState>& States() const { return upgradeStates; }
  // The resource registered under the name, or nullptr.
  UpgradeResource* FindResource(const std::string& resourceName) const;

 private:
  struct Registered {
    Engine::Handle<UpgradeResource> resource;
    int changedCallback = 0;
  };

  void ApplyUpgrade(int id);
  void CheckId(int id) const;
  UpgradeResource& ResourceOf(const ScriptableUpgrade& upgrade) const;

  std::map<std::string, Registered, std::less<>> resourceDictionary;
  std::vector<UpgradeState> upgradeStates;
  int adWatchWaitingUpgradeID = -1;
};

}  // namespace Zephlark::Orlimo::UpgradeSystem
