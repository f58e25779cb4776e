/*
 * Keeps the running state of the upgrade shop and turns presses into bought stages. Resources are
 * registered first, each with a handler that redraws the buttons; the first frame then loads the
 * states, announces their values, wires the buttons and draws. A press either applies a stage and
 * spends the resource, whose change notification redraws, or asks for an ad, whose completion
 * applies the stage and redraws directly. Ids index upgrades, states and buttons alike, so the
 * three lists must keep the same order.
 */
#include "economy/upgrade_manager.h"

#include <exception>
#include <span>

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/core/debug_logger.h"
#include "framework/core/orlimo_exception.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "framework/events/plinko_economy_events.h"
#include "ops/i_advertisement.h"

namespace Zephlark::Orlimo::UpgradeSystem {

namespace {
std::vector<float> ValuesOf(const std::vector<float>* values) { return values ? *values : std::vector<float>{}; }
// Views the definition's own numbers without copying, so the span must not outlive that table or a
// change to it. ValuesOf copies instead, because the event carries its own vector.
std::span<const float> SpanOf(const std::vector<float>* values) {
  return values ? std::span<const float>(*values) : std::span<const float>();
}
}  // namespace

void UpgradeManager::OnCreated() {
  for (const Engine::Handle<UpgradeResource>& entry : resources) {
    UpgradeResource* resource = entry.Get();
    if (!resource) {
      DebugLogger::Error("UpgradeManager '" + name() + "': an entry of its resources is empty");
      continue;
    }
    // One bad entry is reported without keeping the others from the shop.
    try {
      AddResource(*resource);
    } catch (const std::exception& e) {
      DebugLogger::Error(e.what());
    }
  }
}

// An empty entry stops the setup with an exception before any button is wired, though upgrades
// ahead of it have already been announced.
void UpgradeManager::OnFirstFrame() {
  Engine::PreferenceStore& store = world().preferences();
  upgradeStates.clear();
  upgradeStates.reserve(upgrades.size());
  for (size_t i = 0; i < upgrades.size(); ++i) {
    if (!upgrades[i]) {
      throw OrlimoCommonException("UpgradeManager '" + name() + "': upgrade " + std::to_string(i) +
                                  " is empty. Set every entry of its upgrades.");
    }
    UpgradeState& state = upgradeStates.emplace_back(*upgrades[i], store);
    // Loading comes before the announcement so that listeners receive the values of the saved
    // stage, not those of the starting one.
    state.Load();
    EventBus<ApplyUpgradeEvent>::Emit(this, ApplyUpgradeEvent(static_cast<int>(i), ValuesOf(state.GetValue())));
  }
  SetupUpgradeButtons();
  DrawUpgrades();
}

void UpgradeManager::OnDestroyed() {
  for (auto& [key, entry] : resourceDictionary) {
    // A resource may be gone before the shop, hence the check; one that lives on must not keep
    // this handler.
    if (UpgradeResource* resource = entry.resource.Get()) resource->onResourceChanged.Remove(entry.changedCallback);
  }
  resourceDictionary.clear();
}

// The name is checked before the handler is added, so a refused resource is left without one.
// Registering does not redraw by itself; the buttons follow at the next change or draw.
void UpgradeManager::AddResource(UpgradeResource& resource) {
  if (resourceDictionary.count(resource.resourceName) > 0) {
    throw OrlimoCommonException("UpgradeManager '" + name() + "': a resource named '" + resource.resourceName +
                                "' is already registered. Give every UpgradeResource of the shop its own name.");
  }
  Engine::Handle<UpgradeManager> self(this);
  const int id = resource.onResourceChanged.Add([self] {
    if (UpgradeManager* manager = self.Get()) manager->DrawUpgrades();
  });
  // The key is the name at this moment; changing resourceName later does not move the entry. The
  // id is kept because it is needed to take the handler off again.
  resourceDictionary.emplace(resource.resourceName, Registered{&resource, id});
}

bool UpgradeManager::RemoveResource(const std::string& resourceName) {
  auto it = resourceDictionary.find(resourceName);
  if (it == resourceDictionary.end()) return false;
  // The handler goes first, since its id is lost with the entry. Upgrades still paid by this name
  // then fail in ResourceOf: drawing logs it, a press raises it.
  if (UpgradeResource* resource = it->second.resource.Get()) resource->onResourceChanged.Remove(it->second.changedCallback);
  resourceDictionary.erase(it);
  return true;
}

// Gives nullptr both for an unknown name and for a registered resource that no longer exists.
UpgradeResource* UpgradeManager::FindResource(const std::string& resourceName) const {
  auto it = resourceDictionary.find(resourceName);
  return it == resourceDictionary.end() ? nullptr : it->second.resource.Get();
}

UpgradeResource& UpgradeManager::ResourceOf(const ScriptableUpgrade& upgrade) const {
  if (UpgradeResource* resource = FindResource(upgrade.resourceName)) return *resource;
  throw OrlimoCommonException("UpgradeManager '" + name() + "': no resource named '" + upgrade.resourceName +
                              "' pays for the upgrade '" + upgrade.UpgradeName + "'. Add it to the resources.");
}

void UpgradeManager::CheckId(int id) const {
  // The sign is tested before the cast to an unsigned type. Before the first frame there are no
  // states, so every id is refused, as is the initial -1 of adWatchWaitingUpgradeID.
  if (id < 0 || static_cast<size_t>(id) >= upgradeStates.size()) {
    throw OrlimoCommonException::FromArgumentOutOfRange("id", id, "no upgrade state has this id");
  }
}

void UpgradeManager::SetupUpgradeButtons() {
  // Checked up front because the loop indexes upgrades by button. Fewer buttons than upgrades pass
  // here, and drawing logs each upgrade left without one.
  if (upgradeButtons.size() > upgrades.size()) {
    throw OrlimoCommonException("UpgradeManager '" + name() + "': it has " + std::to_string(upgradeButtons.size()) +
                                " upgrade buttons for " + std::to_string(upgrades.size()) +
                                " upgrades. Remove the extra buttons or add their upgrades.");
  }
  Engine::Handle<UpgradeManager> self(this);
  for (size_t i = 0; i < upgradeButtons.size(); ++i) {
    UI::UpgradeButton* button = upgradeButtons[i].Get();
    if (!button || !upgrades[i]) continue;  // drawing reports the missing button
    button->SetButtonVisual(upgrades[i]->UpgradeName, upgrades[i]->UpgradeIcon);
    // Set, not added to: wiring twice must not buy twice per press.
    button->OnUpgradeClicked = [self](int id) {
      if (UpgradeManager* manager = self.Get()) manager->OnUpgradeClicked(id);
    };
    button->OnRewardedAdClicked = [self](int id) {
      if (UpgradeManager* manager = self.Get()) manager->DisplayRewardedAdForUpgrade(id);
    };
  }
}

void UpgradeManager::DrawUpgrades() {
  for (size_t i = 0; i < upgradeStates.size(); ++i) {
    try {
      const UpgradeState& state = upgradeStates[i];
      const ScriptableUpgrade& upgrade = *state.data;
      const UpgradeResource& resource = ResourceOf(upgrade);
      // The price belongs to the stage to be bought. With prices 0 and 50, stage 0 shows 50, and a
      // resource holding exactly 50 counts as affordable; at stage 1 GetPrice(2) is past the end
      // and gives 50 again.
      const float price = upgrade.GetPrice(state.stage + 1);
      const bool affordable = resource.value >= price;
      const std::string description = upgrade.GetIncreaseAmountString(state.stage);
      UI::UpgradeButton* button = i < upgradeButtons.size() ? upgradeButtons[i].Get() : nullptr;
      if (!button) {
        throw OrlimoCommonException("UpgradeManager '" + name() + "': no upgrade button shows upgrade " +
                                    std::to_string(i) + " ('" + upgrade.UpgradeName + "')");
      }
      button->UpdateButtonVisual(upgrade.UpgradeName, state.stage, upgrade.UpgradeCount(), price, affordable,
                                 description, SpanOf(state.GetValue()), upgrade.nonMaxable);
    } catch (const std::exception& e) {
      DebugLogger::Error(e.what());
    }
  }
}

void UpgradeManager::OnUpgradeClicked(int id) {
  CheckId(id);
  const UpgradeState& state = upgradeStates[static_cast<size_t>(id)];
  UpgradeResource& resource = ResourceOf(*state.data);
  // Read before the purchase because state is a reference and ApplyUpgrade moves its stage. With
  // prices 0, 50 and 75 at stage 0, Spend must receive 50; read afterwards, it would be 75.
  const float price = state.data->GetPrice(state.stage + 1);
  if (price <= resource.value) {
    // The stage bought and the money paid commit together.
    Engine::PreferenceStore::Batch batch(world().preferences());
    // The stage has to move before the spend: the redraw set off by Spend reads it, and in the
    // other order would show the old level and price.
    ApplyUpgrade(id);
    // The spend's notification redraws every button.
    resource.Spend(price);
  } else {
    DisplayRewardedAdForUpgrade(id);
  }
}

// Does not check the id; both callers do so first. The event goes out after the step and so
// carries the new stage's values. Without PersistentBetweenLevels the new stage is not saved here.
void UpgradeManager::ApplyUpgrade(int id) {
  UpgradeState& state = upgradeStates[static_cast<size_t>(id)];
  state.ApplyUpgrade();
  EventBus<ApplyUpgradeEvent>::Emit(this, ApplyUpgradeEvent(id, ValuesOf(state.GetValue())));
  if (state.data->PersistentBetweenLevels) state.Save();
}

void UpgradeManager::DisplayRewardedAdForUpgrade(int id) {
  CheckId(id);
  // The ad's callback brings no id, so OnRewardedAdWatched reads it from here.
  adWatchWaitingUpgradeID = id;
  Common::IAdvertisement* ads = InterfaceBus<Common::IAdvertisement>::Get();
  if (!ads) {
    DebugLogger::Warning("UpgradeManager '" + name() + "': no advertisement service is registered, so upgrade " +
                         std::to_string(id) + " cannot be unlocked by an ad");
    return;
  }
  Engine::Handle<UpgradeManager> self(this);
  // The ad can end after this manager is destroyed; the handle then makes the callback do nothing.
  ads->ShowRewardedAd([self] {
    if (UpgradeManager* manager = self.Get()) manager->OnRewardedAdWatched();
  });
}

void UpgradeManager::OnRewardedAdWatched() {
  // Copied first, so the redraw and the event concern the same upgrade even if a listener to
  // ApplyUpgrade's event requests another ad.
  const int id = adWatchWaitingUpgradeID;
  CheckId(id);
  ApplyUpgrade(id);
  // Nothing is spent on this path, so no resource notification would redraw the buttons.
  DrawUpgrades();
  EventBus<RewardedWatchedEvent>::Emit(this, RewardedWatchedEvent(upgradeStates[static_cast<size_t>(id)].data->UpgradeName));
}

}  // namespace Zephlark::Orlimo::UpgradeSystem
