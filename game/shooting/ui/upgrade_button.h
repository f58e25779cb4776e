#pragma once
// The start screen's button for one stat upgrade: it shows the upgrade's name, icon, level, level
// bar, next increase and price, plays its affordable / not-affordable / rewarded look on its
// animator, and buys the next stage with the upgradeable's money when pressed. (The framework
// shop's button is a different class in another namespace.)
//
// The upgradeable is the scene's first Upgradeable (the shooter). Every reference but `upgrade`
// and `button` may be left empty; the button skips that part.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/standins/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/shooting/upgrade.h"
#include "game/shooting/upgradeable.h"

namespace Zephlark::Game::UpgradeSystem::UI {

class UpgradeButton : public Engine::Behaviour {
 public:
  // Log line of a press without enough money.
  static constexpr const char* NotEnoughMoneyLogLine = "Ad Is Not Ready";

  // The upgrade this button buys.
  Core::Upgrade* upgrade = nullptr;
  Engine::Handle<Engine::Button> button;
  // Shows UpgradeIcon.
  Engine::Handle<Engine::Image> upgradeIconImage;
  // Fill bars of the purchases made, and including the next one.
  Engine::Handle<Engine::Image> curentLevelFillImage;
  Engine::Handle<Engine::Image> nextLevelFill;
  // Offer the rewarded look when money is short and a rewarded ad is loaded.
  bool enableRewardedOnInsufficientResource = false;
  // Flips on every purchase.
  bool isFirstAudio = false;
  std::string dummyField;
  Engine::Handle<Engine::Text> upgradeNameLabel;
  // {0} = UpgradeName.
  std::string upgradeNameFormat = "{0}";
  Engine::Handle<Engine::Text> descriptionLabel;
  // {0} = the increase text, {1} = UpgradeName (rich-text tags: lower case, blue amount).
  std::string descriptionFormat = "<lowercase><#004DFF>+{0}</color> {1} increase</lowercase>";
  // Shown when fully upgraded, in place of the description and the price.
  Engine::Handle<Engine::Text> maxDescriptionLabel;
  // {0} = UpgradeName.
  std::string maxDescriptionFormat = "<lowercase>{0} fully upgraded</lowercase>";
  Engine::Handle<Engine::Text> levelLabel;
  // {0} = purchases made so far.
  std::string levelFormat = "Lvl {0}";
  // Every label showing the price.
  std::vector<Engine::Handle<Engine::Text>> priceLabels;
  // {0} = the next price as a float.
  std::string priceFormat = "{0}";
  // Optional: the object holding the price labels (and a coin), hidden with them when fully upgraded.
  Engine::Handle<Engine::GameObject> priceGroup;
  Engine::Handle<Engine::Animator> animator;
  // Animator trigger ids of the looks.
  int purchaseable = 0;
  int notEnoughResource = 0;
  int fullyUpgraded = 0;
  int rewarded = 0;

  UpgradeButton() { SetFrameMoments(Engine::FrameMoment::None); }

  // Finds the scene's first Upgradeable.
  void OnCreated() override;
  // Follows the upgradeable's money and the button's clicks, and draws.
  void OnEnabled() override;
  void OnDisabled() override;

  // The upgradeable's purchase count of `upgrade`.
  int TimesOfUpgrade() const;
  void SetTimesOfUpgrade(int value);
  // The price of the next purchase.
  float GetNextStagePrice() const;
  // Buys the next stage when the money suffices, else only logs NotEnoughMoneyLogLine. Ignored
  // while a rewarded ad is awaited and when fully upgraded.
  void OnButtonClick();
  // Counts one purchase and applies its stage (the price is paid by OnButtonClick).
  void Upgrade();
  // Ends the wait for a rewarded ad.
  void OnRewardedCancel();
  // Redraws name, icon, fills, level, then either the fully-upgraded look or the description,
  // price and the look's animator trigger.
  void UpdateButtonVisual();
  void OnUpgradeResourceCountChanged(float oldVal, float val);

  bool WaitingResponseFromRewarded() const { return _waitingResponseFromRewarded; }
  void SetWaitingResponseFromRewarded(bool waiting) { _waitingResponseFromRewarded = waiting; }
  Core::Upgradeable* upgradeable() const { return _upgradeable.Get(); }

 private:
  // The upgradeable, looked up again when none was there at creation (a scene built in pieces).
  Core::Upgradeable* FindUpgradeable();
  int AskLoadedRewardedAdCount() const;
  void SetFullLook(bool full);

  Engine::Handle<Core::Upgradeable> _upgradeable;
  bool _waitingResponseFromRewarded = false;
  // Subscriptions, to remove exactly what was added.
  Engine::Handle<Core::Upgradeable> _subscribedUpgradeable;
  int _moneyCallbackId = 0;
  Engine::Handle<Engine::Button> _subscribedButton;
  Engine::UiListenerId _clickListenerId = 0;
};

}  // namespace Zephlark::Game::UpgradeSystem::UI
