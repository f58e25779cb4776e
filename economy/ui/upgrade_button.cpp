/*
 * Draws one upgrade card from plain values and turns presses into callbacks that carry the card's
 * id. UpdateButtonVisual picks the normal or the maxed look, and each look switches objects on or
 * off and refills their texts. Affordability shows in three things that change together: the
 * interactable flag, the dark tint, and the swap between price and ad control. The draw state
 * lives in the scene objects themselves, so what one draw leaves untouched carries over to the
 * next.
 */
#include "economy/ui/upgrade_button.h"

#include <algorithm>

#include "framework/core/null_reference_error.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo::UpgradeSystem::UI {

namespace {
template <class T>
void Show(const Engine::Handle<T>& element, bool shown) {
  if (T* e = element.Get()) e->gameObject().SetActive(shown);
}
}  // namespace

void UpgradeButton::OnButtonClick() {
  // An empty std::function throws when called, so a card with no manager attached ignores the
  // press.
  if (OnUpgradeClicked) OnUpgradeClicked(upgradeID);
}

void UpgradeButton::OnRewardedAdButtonClicked() {
  if (OnRewardedAdClicked) OnRewardedAdClicked(upgradeID);
}

void UpgradeButton::SetButtonVisual(const std::string& upgradeName, const std::string& icon) {
  if (Engine::Text* label = upgradeNameLabel.Get()) label->text = upgradeName;
  if (Engine::Image* image = upgradeIconImage.Get()) image->sprite = icon;
}

void UpgradeButton::UpdateButtonVisual(const std::string& upgradeName, int timesOfUpgrade, int numberOfStages,
                                       float price, bool canBeAfforded, const std::string& increaseAmountDescription,
                                       std::span<const float> values, bool nonMaxable) {
  if (Engine::Text* level = levelLabel.Get()) level->text = Format(levelFormat, timesOfUpgrade);
  // Stages count from 0, so the last of 5 is 4: timesOfUpgrade 3 passes 3 < 4 and draws the normal
  // look, while 4 goes to SetMaxed unless nonMaxable is set.
  if (timesOfUpgrade < numberOfStages - 1 || nonMaxable) {
    SetLevelFill(timesOfUpgrade, numberOfStages);
    SetDescriptionLabel(increaseAmountDescription, upgradeName);
    SetPriceLabels(price);
    SetAffordableVisual(canBeAfforded);
  } else {
    SetMaxed();
  }
  SetValueText(values);
}

void UpgradeButton::SetLevelFill(int timesOfUpgrade, int numberOfStages) {
  Engine::Transform* bar = levelBarParent.Get();
  if (!bar) return;
  bar->gameObject().SetActive(true);
  // Converted before dividing, since int division would round 2 / 5 down to 0. At stage 2 of 5 the
  // current fill is 0.4 and the next one 0.6.
  const float stages = static_cast<float>(numberOfStages);
  // SetFillAmount clamps to 0..1 (and reads a division by zero stages as empty or full).
  if (Engine::Image* current = curentLevelFillImage.Get()) current->SetFillAmount(static_cast<float>(timesOfUpgrade) / stages);
  if (Engine::Image* next = nextLevelFill.Get()) next->SetFillAmount(static_cast<float>(timesOfUpgrade + 1) / stages);
}

void UpgradeButton::SetDescriptionLabel(const std::string& increaseAmountDescription, const std::string& upgradeName) {
  Engine::Text* label = descriptionLabel.Get();
  if (!label) return;
  // SetMaxed hides this label, so the normal look has to switch it on again.
  label->gameObject().SetActive(true);
  label->text = Format(descriptionFormat, increaseAmountDescription, upgradeName);
}

void UpgradeButton::SetPriceLabels(float price) {
  Engine::Transform* parent = priceLabelsParent.Get();
  if (!parent) return;
  const std::string text = Format(priceFormat, price);
  parent->gameObject().SetActive(true);
  for (const auto& label : priceLabels) {
    if (Engine::Text* t = label.Get()) t->text = text;
  }
}

void UpgradeButton::SetAffordableVisual(bool canBeAfforded) {
  if (canBeAfforded) {
    // Done before the button is touched, so a card with neither reference set raises the error
    // that names adWatchButtonParent.
    Required(adWatchButtonParent, "adWatchButtonParent").SetActive(false);
    SetInteractable(true, true);
    SetUnlockableByAd(false);
  } else if (enableRewardedOnInsufficientResource) {
    // The main button keeps its state: pressing it leads to the rewarded ad as well.
    SetUnlockableByAd(true);
  } else {
    SetUnlockableByAd(false);
    SetInteractable(false, true);
  }
}

// Swaps the price for the ad control and back. It toggles the single labels and leaves
// priceLabelsParent to SetPriceLabels and SetMaxed, so a price is visible only when its label and
// that parent are both active.
void UpgradeButton::SetUnlockableByAd(bool on) {
  Required(adWatchButtonParent, "adWatchButtonParent").SetActive(on);
  for (const auto& label : priceLabels) Show(label, !on);
  Required(resourceIconGO, "resourceIconGO").SetActive(!on);
}

void UpgradeButton::SetInteractable(bool isInteractable, bool applyTint) {
  RequiredButton().SetInteractable(isInteractable);
  if (applyTint) Show(disableDarkTint, !isInteractable);
}

void UpgradeButton::SetValueText(std::span<const float> values) {
  Engine::Text* text = valueText.Get();
  // An empty span leaves the previous text standing. Of several values only the first is shown:
  // {6, 2} gives "6" with the default format.
  if (!text || values.empty()) return;
  text->text = Format(valueFormat, values.front());
}

void UpgradeButton::SetMaxed() {
  RequiredButton().SetInteractable(false);
  // A maxed upgrade has nothing left to offer, by ad or otherwise.
  Required(adWatchButtonParent, "adWatchButtonParent").SetActive(false);
  Show(descriptionLabel, false);
  // Hiding a parent hides whatever lies under it, while the children keep their own active flags
  // for the next normal draw.
  Show(priceLabelsParent, false);
  Show(levelBarParent, false);
  if (Engine::Text* label = maxDescriptionLabel.Get()) {
    label->text = maxDescription;
    label->gameObject().SetActive(true);
  }
}

Engine::Button& UpgradeButton::RequiredButton() const {
  if (Engine::Button* b = button.Get()) return *b;
  throw NullReferenceError("UpgradeButton '" + name() + "': its button is not set");
}

Engine::GameObject& UpgradeButton::Required(const Engine::Handle<Engine::GameObject>& object, const char* field) const {
  if (Engine::GameObject* go = object.Get()) return *go;
  throw NullReferenceError("UpgradeButton '" + name() + "': its " + std::string(field) + " is not set");
}

}  // namespace Zephlark::Orlimo::UpgradeSystem::UI
