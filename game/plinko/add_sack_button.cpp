/*
 * Keeps a buy button's clickability and cost line in step with the plinko manager. Clicks, money
 * changes and merge tries all end in Refresh, which reads the manager's state afresh. Clicks
 * arrive either through a lasting listener from ListenToButton or through one added on each
 * enabling; both keep their id in _clickListener, so ListenToButton has to run before the
 * component is enabled.
 */
#include "game/plinko/add_sack_button.h"

#include <charconv>

#include "economy/upgrade_resource.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/events/event_bus.h"
#include "game/plinko/plinko_manager.h"

namespace Zephlark::Game {

void AddSackButton::OnCreated() {
  _button = Engine::Handle<Engine::Button>(GetComponent<Engine::Button>());
  _plinkoManager = Engine::Handle<PlinkoManager>(PlinkoManager::Instance());
}

void AddSackButton::ListenToButton(Engine::Button& button) {
  const Engine::Handle<AddSackButton> self(this);
  _listenedButton = Engine::Handle<Engine::Button>(button);
  _clickListener = button.onClick.AddListener([self] {
    // This listener stays on the button while the component is disabled, hence the enabled check;
    // the handle covers a component that is already gone.
    if (AddSackButton* add = self.Get(); add && add->isActiveAndEnabled()) add->OnClick();
  });
}

void AddSackButton::OnDestroyed() {
  if (Engine::Button* button = _listenedButton.Get(); button && _clickListener != 0) button->onClick.RemoveListener(_clickListener);
  _listenedButton.Reset();
  _clickListener = 0;
}

void AddSackButton::OnEnabled() {
  // Skipped when the lasting listener exists, or one click would buy twice.
  if (Engine::Button* button = _button.Get(); button && !_listenedButton.IsAlive()) {
    _clickListener = button->onClick.AddListener([this] { OnClick(); });
  }
  if (PlinkoManager* manager = _plinkoManager.Get()) {
    if (auto* money = manager->savedMoney.Get()) {
      // The id belongs to this resource, so OnDisabled removes it here even if savedMoney has
      // since been pointed elsewhere.
      _watchedMoney = manager->savedMoney;
      _moneyListener = money->onResourceChanged.Add([this] { Refresh(); });
    }
  }
  Orlimo::EventBus<Orlimo::PlinkoMergeTriedEvent>::AddListener(MergeListener());
}

void AddSackButton::OnDisabled() {
  // Removes only a listener OnEnabled added; the lasting one waits for OnDestroyed.
  if (Engine::Button* button = _button.Get(); button && _clickListener != 0 && !_listenedButton.IsAlive()) {
    button->onClick.RemoveListener(_clickListener);
    _clickListener = 0;
  }
  if (auto* money = _watchedMoney.Get(); money && _moneyListener != 0) money->onResourceChanged.Remove(_moneyListener);
  _moneyListener = 0;
  Orlimo::EventBus<Orlimo::PlinkoMergeTriedEvent>::RemoveListener(MergeListener());
}

void AddSackButton::OnMergeTried(const Orlimo::PlinkoMergeTriedEvent&) { Refresh(); }

void AddSackButton::Refresh() {
  PlinkoManager* manager = _plinkoManager.Get();
  if (!manager) return;
  if (Engine::Button* button = _button.Get()) {
    button->SetInteractable(manager->CanAddNewSack() || manager->IsThereAnyLevel1SackAndCanUpgradeSack());
  }
  if (Engine::Text* text = costText.Get()) {
    const bool room = manager->EmptySlotIndex() >= 0 || manager->GetIndexWithLevel1Sack() != -1;
    WriteCostText(text->text, manager->NextSackCost(), room, manager->CanAffordNextSack());
  }
}

std::string AddSackButton::CostText(int cost, bool room, bool affordable) {
  std::string text;
  WriteCostText(text, cost, room, affordable);
  return text;
}

void AddSackButton::WriteCostText(std::string& out, int cost, bool room, bool affordable) {
  // A lack of room hides the price, whatever the money: 200 gives "NEED $ 200" only while a slot
  // can take the sack.
  if (!room) {
    out.assign(SlotsFullText);
    return;
  }
  out.assign(affordable ? "" : "NEED ");
  if (cost == 0) {
    out.append("FREE");
    return;
  }
  // Sixteen characters hold any 32-bit int with its sign, and to_chars writes no terminator, so
  // the length is passed on.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, cost).ptr;
  out.append("$ ").append(digits, static_cast<size_t>(end - digits));
}

void AddSackButton::OnClick() {
  if (PlinkoManager* manager = _plinkoManager.Get()) manager->AddNewSack();
  Refresh();
}

}  // namespace Zephlark::Game
