/*
 * Moves a money amount between memory, the preference store and the handlers that display it. The
 * stored amount is loaded once, by GetValue or the first frame, whichever comes first; changes
 * then work on memory and write back while tobeSaved holds. Payments sent over the event bus end
 * in Earn like direct ones.
 */
#include "economy/upgrade_resource.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/events/event_bus.h"
#include "framework/prefs/stored_value_check.h"

namespace Zephlark::Orlimo::UpgradeSystem {

namespace {
// Built afresh for both adding and removing, so the two must name the same method and object to
// match.
EventListener<ResourceChangeEvent> Listener(UpgradeResource* resource) {
  return EventListener<ResourceChangeEvent>::Of<&UpgradeResource::OnResourceChangeEvent>(resource);
}
}  // namespace

void UpgradeResource::OnFirstFrame() {
  // A display that read the amount before this frame has loaded it already; loading again would
  // only repeat the notification.
  if (tobeSaved && !isLoaded) Load();
}

void UpgradeResource::OnEnabled() {
  if (!listenEvents) return;
  EventBus<ResourceChangeEvent>::AddListener(Listener(this));
  _listening = true;
}

void UpgradeResource::OnDisabled() {
  // Goes by the subscription actually made, since listenEvents may have been switched since.
  if (!_listening) return;
  _listening = false;
  EventBus<ResourceChangeEvent>::RemoveListener(Listener(this));
}

void UpgradeResource::OnResourceChangeEvent(const ResourceChangeEvent& e) {
  if (e.resourceName == resourceName) Earn(e.valueChange);
}

float UpgradeResource::GetValue() {
  if (tobeSaved && !isLoaded) Load();
  return value;
}

bool UpgradeResource::CanAfford(float price) const { return price <= value; }

void UpgradeResource::Earn(float amount) {
  value += amount;
  // Saved first, so handlers find the new amount in the store; in Spend they still find the old
  // one.
  SaveIfPersistent();
  onResourceChanged.Invoke();
}

void UpgradeResource::Spend(float amount) {
  value -= amount;
  onResourceChanged.Invoke();
  SaveIfPersistent();
}

void UpgradeResource::SetValue(float newValue, bool fireEvent) {
  value = newValue;
  if (fireEvent) onResourceChanged.Invoke();
  SaveIfPersistent();
}

void UpgradeResource::SetInfinity(bool infinity, bool fireEvent) {
  isInfinity = infinity;
  if (fireEvent) onResourceChanged.Invoke();
  SaveIfPersistent();
}

void UpgradeResource::Save() {
  Engine::PreferenceStore& store = world().preferences();
  // The amount and its flag commit together.
  Engine::PreferenceStore::Batch batch(store);
  store.SetFloat(AmountKey(resourceName), value);
  store.SetInt(InfinityKey(resourceName), isInfinity ? 1 : 0);
}

void UpgradeResource::Load() {
  // Set before the notification below, or a handler calling GetValue would start loading again.
  isLoaded = true;
  const Engine::PreferenceStore& store = world().preferences();
  const std::string key = AmountKey(resourceName);
  // The amount in memory serves twice: as the default when nothing is stored and as the fallback
  // when the stored number is refused.
  value = CheckedStoredFloat(key, store.GetFloat(key, value), -MaxStoredAmount, MaxStoredAmount, value);
  isInfinity = store.GetInt(InfinityKey(resourceName), 0) > 0;
  onResourceChanged.Invoke();
}

}  // namespace Zephlark::Orlimo::UpgradeSystem
