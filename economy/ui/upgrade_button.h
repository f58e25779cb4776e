#pragma once
// The framework shop's button for one upgrade of the UpgradeManager: name, icon, level, level bar,
// description, price, value, the affordable / rewarded-ad / disabled states and the fully-upgraded
// look. Presses go back to the manager through the two callbacks it sets. (The game's own stat
// upgrade button is a different class in another namespace.)
//
// Every reference may be left empty and the button skips that part, except `button`,
// `adWatchButtonParent` and `resourceIconGO`, which the affordable and fully-upgraded states need:
// drawing with one of them missing raises NullReferenceError naming it.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Zephlark::Orlimo::UpgradeSystem::UI {

class UpgradeButton : public Engine::Behaviour {
 public:
  // The id passed back to the manager: the button's index in the manager's list.
  int upgradeID = 0;
  // When the price cannot be paid, offer the rewarded-ad control instead of disabling the button.
  bool enableRewardedOnInsufficientResource = false;

  // Formats for texts. Argument 0: the price (float) / the first value (float) / the stage (int).
  std::string priceFormat = "{0}";
  std::string valueFormat = "{0}";
  std::string levelFormat = "Lvl {0}";

  Engine::Handle<Engine::Image> upgradeIconImage;
  Engine::Handle<Engine::Text> upgradeNameLabel;
  Engine::Handle<Engine::Button> button;
  // The level bar: filled images for the current and the next stage.
  Engine::Handle<Engine::Image> curentLevelFillImage;
  Engine::Handle<Engine::Image> nextLevelFill;
  // Dark overlay shown while the button is disabled.
  Engine::Handle<Engine::Image> disableDarkTint;
  // Shown when fully upgraded.
  Engine::Handle<Engine::Text> maxDescriptionLabel;
  Engine::Handle<Engine::Transform> priceLabelsParent;
  Engine::Handle<Engine::Transform> levelBarParent;
  Engine::Handle<Engine::Text> valueText;
  // The rewarded-ad control.
  Engine::Handle<Engine::GameObject> adWatchButtonParent;
  // The price's currency icon.
  Engine::Handle<Engine::GameObject> resourceIconGO;
  // Set by the manager; called with upgradeID.
  std::function<void(int)> OnUpgradeClicked;
  std::function<void(int)> OnRewardedAdClicked;
  Engine::Handle<Engine::Text> descriptionLabel;
  // Text of maxDescriptionLabel.
  std::string maxDescription = "fully upgraded";
  Engine::Handle<Engine::Text> levelLabel;
  // Every text that shows the price.
  std::vector<Engine::Handle<Engine::Text>> priceLabels;

  UpgradeButton() { SetFrameMoments(Engine::FrameMoment::None); }

  // Bound to the main button and to the rewarded-ad control.
  void OnButtonClick();
  void OnRewardedAdButtonClicked();

  // The name label's text and the icon's sprite, each only if present.
  void SetButtonVisual(const std::string& upgradeName, const std::string& icon);
  // Shows one stage of an upgrade: level, then the normal look (bar, description, price,
  // affordable state) below the last stage or when nonMaxable, else the fully-upgraded look, then
  // the value (the first of `values`).
  void UpdateButtonVisual(const std::string& upgradeName, int timesOfUpgrade, int numberOfStages, float price,
                          bool canBeAfforded, const std::string& increaseAmountDescription,
                          std::span<const float> values, bool nonMaxable);

  // Argument 0: the increase text; argument 1: the upgrade name. The tags are rich-text markup.
  const std::string& DescriptionFormat() const { return descriptionFormat; }
  void SetDescriptionFormat(std::string format) { descriptionFormat = std::move(format); }

 private:
  void SetLevelFill(int timesOfUpgrade, int numberOfStages);
  void SetDescriptionLabel(const std::string& increaseAmountDescription, const std::string& upgradeName);
  void SetPriceLabels(float price);
  void SetAffordableVisual(bool canBeAfforded);
  void SetUnlockableByAd(bool on);
  void SetInteractable(bool isInteractable, bool applyTint);
  void SetValueText(std::span<const float> values);
  void SetMaxed();

  Engine::Button& RequiredButton() const;
  Engine::GameObject& Required(const Engine::Handle<Engine::GameObject>& object, const char* field) const;

  std::string descriptionFormat = "<lowercase><#004DFF>+{0}</color> {1} increase</lowercase>";
};

}  // namespace Zephlark::Orlimo::UpgradeSystem::UI
