/*
 * Applies upgrade events to the player car while the component is enabled. The upgrade's ID picks
 * the property, and the first value becomes its new setting, replacing the old one rather than
 * adding to it.
 */
#include "economy/demo/player_upgrades.h"

#include "framework/events/event_bus.h"

namespace Zephlark::Orlimo::UpgradeSystem::Demo {

namespace {
// Adding and removing both build their listener here, so the two describe the same method and
// object and the removal finds what was added.
EventListener<ApplyUpgradeEvent> Listener(PlayerUpgrades* upgrades) {
  return EventListener<ApplyUpgradeEvent>::Of<&PlayerUpgrades::OnApplyUpgrade>(upgrades);
}
}  // namespace

void PlayerUpgrades::OnEnabled() { EventBus<ApplyUpgradeEvent>::AddListener(Listener(this)); }

void PlayerUpgrades::OnDisabled() { EventBus<ApplyUpgradeEvent>::RemoveListener(Listener(this)); }

void PlayerUpgrades::OnApplyUpgrade(const ApplyUpgradeEvent& e) {
  Player* car = playerCar.Get();
  // An event without values must stop here, as front() on an empty list is undefined.
  if (!car || e.values().empty()) return;
  const float value = e.values().front();
  switch (e.upgradeID()) {
    case CAR_ANG_SPEED_UPG_ID: car->SetAngularSpeed(value); break;
    case CAR_SIZE_UPG_ID: car->SetSize(value); break;
    case CAR_SPEED_UPG_ID: car->SetSpeed(value); break;
    default: break;
  }
}

}  // namespace Zephlark::Orlimo::UpgradeSystem::Demo
