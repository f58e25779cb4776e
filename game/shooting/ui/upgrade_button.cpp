/*
 * Draws one upgrade card and sells its next stage. A click pays the price, then Upgrade raises the
 * purchase count, applies the stage and redraws; a change of money redraws too. The count is not
 * cached here but read from the upgradeable each time, so any redraw picks up a value changed
 * elsewhere. While a rewarded ad is awaited, clicks and redraws are both ignored until Upgrade or
 * OnRewardedCancel clears the flag.
 */
#include "game/shooting/ui/upgrade_button.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/standins/audio_source.h"
#include "framework/events/event_bus.h"
#include "framework/events/ops_events.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Game::UpgradeSystem::UI {

using Orlimo::Format;

void UpgradeButton::OnCreated() { _upgradeable = world().FindObjectOfType<Core::Upgradeable>(); }

// Besides returning the upgradeable, this moves the money subscription to it when it differs from
// the one subscribed to. A disabled button is never subscribed here, so nothing is left attached
// after OnDisabled.
Core::Upgradeable* UpgradeButton::FindUpgradeable() {
  Core::Upgradeable* found = _upgradeable.Get();
  if (found == nullptr) {
    found = world().FindObjectOfType<Core::Upgradeable>();
    _upgradeable = found;
  }
  // Follow the money of an upgradeable that appeared after this button was enabled.
  if (found != nullptr && isActiveAndEnabled() && !(_subscribedUpgradeable == Engine::Handle<Core::Upgradeable>(found))) {
    // Only one callback id is stored, so the old subscription has to go before Add overwrites it.
    if (Core::Upgradeable* old = _subscribedUpgradeable.Get()) old->OnUpgradeResourceCountChanged.Remove(_moneyCallbackId);
    Engine::Handle<UpgradeButton> self(this);
    _moneyCallbackId = found->OnUpgradeResourceCountChanged.Add([self](float oldVal, float val) {
      if (UpgradeButton* b = self.Get()) b->OnUpgradeResourceCountChanged(oldVal, val);
    });
    _subscribedUpgradeable = found;
  }
  return found;
}

void UpgradeButton::OnEnabled() {
  FindUpgradeable();
  if (Engine::Button* b = button.Get()) {
    Engine::Handle<UpgradeButton> self(this);
    _clickListenerId = b->onClick.AddListener([self] {
      if (UpgradeButton* me = self.Get()) me->OnButtonClick();
    });
    // The public `button` field may point elsewhere by the time of OnDisabled; this handle
    // remembers which button holds the listener.
    _subscribedButton = b;
  }
  UpdateButtonVisual();
}

void UpgradeButton::OnDisabled() {
  if (Core::Upgradeable* u = _subscribedUpgradeable.Get()) u->OnUpgradeResourceCountChanged.Remove(_moneyCallbackId);
  // Emptying the handle is what makes FindUpgradeable subscribe again on the next enable.
  _subscribedUpgradeable.Reset();
  if (Engine::Button* b = _subscribedButton.Get()) b->onClick.RemoveListener(_clickListenerId);
  _subscribedButton.Reset();
}

int UpgradeButton::TimesOfUpgrade() const {
  // Reads the handle without searching the scene, so methods that need a late upgradeable call
  // FindUpgradeable first. With none, the count reads as 0.
  const Core::Upgradeable* u = _upgradeable.Get();
  if (u == nullptr || upgrade == nullptr) return 0;
  return u->GetTimesOfUpgrade(upgrade->UpgradeName, upgrade->PersistentBetweenLevels);
}

void UpgradeButton::SetTimesOfUpgrade(int value) {
  Core::Upgradeable* u = _upgradeable.Get();
  if (u == nullptr || upgrade == nullptr) return;
  u->SetTimesOfUpgrade(upgrade->UpgradeName, upgrade->PersistentBetweenLevels, value);
}

// Needs a non-null `upgrade` and a count below UpgradeCount; the callers here check both first.
// The count doubles as the index of the next stage, so no purchases means the first stage's price.
float UpgradeButton::GetNextStagePrice() const { return upgrade->GetPrice(TimesOfUpgrade()); }

void UpgradeButton::OnButtonClick() {
  if (_waitingResponseFromRewarded) return;
  Core::Upgradeable* u = FindUpgradeable();
  if (u == nullptr || upgrade == nullptr) return;
  // A full upgrade has no next price (its button is not interactable; this guards direct calls).
  if (TimesOfUpgrade() >= upgrade->UpgradeCount()) return;
  const float price = GetNextStagePrice();
  const float money = u->UpgradeResourceCount();
  // Exactly the price is enough. UpdateButtonVisual tests for a shortage with a strict comparison,
  // so look and click agree at equality.
  if (money >= price) {
    {
      // The money paid and the stage bought are committed together, so a crash between the two
      // writes cannot take the money without giving the stage.
      Engine::PreferenceStore::Batch batch(world().preferences());
      // This change of money already triggers a redraw, still with the old count; the redraw at
      // the end of Upgrade then shows the new level and price.
      u->SetUpgradeResourceCount(money - price);
      Upgrade();
    }
    isFirstAudio = !isFirstAudio;
    if (auto* audio = GetComponent<Engine::AudioSource>()) audio->Play();
  } else {
    world().log().Info(NotEnoughMoneyLogLine);
  }
}

void UpgradeButton::Upgrade() {
  _waitingResponseFromRewarded = false;
  Core::Upgradeable* u = FindUpgradeable();
  if (u == nullptr || upgrade == nullptr) return;
  // The count before the purchase is the index of the stage being bought: the first purchase
  // stores 1 and applies stage 0.
  const int times = TimesOfUpgrade();
  SetTimesOfUpgrade(times + 1);
  upgrade->ApplyUpgrade(*u, times);
  UpdateButtonVisual();
}

void UpgradeButton::OnRewardedCancel() {
  // The flag must be cleared first, since UpdateButtonVisual returns early while it is set.
  _waitingResponseFromRewarded = false;
  UpdateButtonVisual();
}

void UpgradeButton::OnUpgradeResourceCountChanged(float, float) { UpdateButtonVisual(); }

int UpgradeButton::AskLoadedRewardedAdCount() const {
  const Orlimo::AskLoadedAdCountEvent question(Orlimo::AskLoadedAdCountEvent::REWARDED_AD);
  // Whoever answers does so during Emit by writing into the question, which is why the result can
  // be read straight afterwards.
  Orlimo::EventBus<Orlimo::AskLoadedAdCountEvent>::Emit(this, question);
  return question.numberOfLoadedAdsResult;
}

void UpgradeButton::SetFullLook(bool full) {
  if (Engine::Text* max = maxDescriptionLabel.Get()) max->gameObject().SetActive(full);
  if (Engine::Text* description = descriptionLabel.Get()) description->gameObject().SetActive(!full);
  if (Engine::GameObject* group = priceGroup.Get()) {
    group->SetActive(!full);
    // The labels belong to the group and vanish with it; only without a group are they switched
    // one by one.
    return;
  }
  for (const auto& label : priceLabels) {
    if (Engine::Text* price = label.Get()) price->gameObject().SetActive(!full);
  }
}

namespace {

// Writes the filled format into the label's own text, reusing its buffer: redrawing a button
// every frame allocates nothing once its texts have reached their length.
template <class... Args>
void SetText(Engine::Text& label, std::string_view composite, const Args&... args) {
  const std::array<Orlimo::FormatArg, sizeof...(Args)> list{Orlimo::FormatArg(args)...};
  label.text.clear();
  Orlimo::AppendFormat(label.text, composite, list);
}

}  // namespace

void UpgradeButton::UpdateButtonVisual() {
  const int loadedRewardedAds = AskLoadedRewardedAdCount();
  if (_waitingResponseFromRewarded) return;
  Core::Upgradeable* u = FindUpgradeable();
  if (u == nullptr || upgrade == nullptr) return;

  const std::string& name = upgrade->UpgradeName;
  if (Engine::Text* label = upgradeNameLabel.Get()) SetText(*label, upgradeNameFormat, name);
  if (Engine::Image* icon = upgradeIconImage.Get()) icon->sprite = upgrade->UpgradeIcon;

  const int times = TimesOfUpgrade();
  const int stages = upgrade->UpgradeCount();
  // A table without stages reads as full.
  const float current = stages > 0 ? static_cast<float>(times) / static_cast<float>(stages) : 1.0f;
  const float next = stages > 0 ? static_cast<float>(times + 1) / static_cast<float>(stages) : 1.0f;
  // With one of three stages bought the bars stand at 1/3 and 2/3. The clamp matters when full,
  // where the next value would be 4/3.
  if (Engine::Image* fill = curentLevelFillImage.Get()) fill->SetFillAmount(std::clamp(current, 0.0f, 1.0f));
  if (Engine::Image* fill = nextLevelFill.Get()) fill->SetFillAmount(std::clamp(next, 0.0f, 1.0f));
  if (Engine::Text* label = levelLabel.Get()) SetText(*label, levelFormat, times);

  Engine::Button* clickable = button.Get();
  // Also true for a table without stages or a stored count beyond its end. Returning here keeps
  // GetNextStagePrice from being asked for a stage that does not exist, and leaves the animator
  // untouched.
  if (times >= stages) {
    if (clickable) clickable->SetInteractable(false);
    if (Engine::Text* max = maxDescriptionLabel.Get()) SetText(*max, maxDescriptionFormat, name);
    SetFullLook(true);
    return;
  }
  SetFullLook(false);
  if (Engine::Text* description = descriptionLabel.Get()) {
    SetText(*description, descriptionFormat, upgrade->GetIncreaseAmountString(times), name);
  }
  const float price = GetNextStagePrice();
  for (const auto& label : priceLabels) {
    if (Engine::Text* text = label.Get()) SetText(*text, priceFormat, price);
  }
  // The button stays pressable even when money is short, so that a press can still reach the log
  // line in OnButtonClick.
  if (clickable) clickable->SetInteractable(true);
  Engine::Animator* look = animator.Get();
  if (look == nullptr) return;
  if (price > u->UpgradeResourceCount()) {
    look->SetTrigger(loadedRewardedAds > 0 && enableRewardedOnInsufficientResource ? rewarded : notEnoughResource);
  } else {
    look->SetTrigger(purchaseable);
  }
}

}  // namespace Zephlark::Game::UpgradeSystem::UI
