#pragma once
// A named money amount held by a component: earn, spend, afford, a change notification and
// optional persistence in the preference store. While listening, any code pays into it by name
// with ResourceChangeEvent, without a reference to it. All the game's money lives in these.
//
// Persisted, while tobeSaved holds: the amount as a float under resourceName, and the infinity
// flag as an int (1 or 0) under resourceName + "Inf". With tobeSaved false the store is never
// touched. Earn, Spend, SetValue, SetInfinity and CanAfford act on the amount in memory and never
// load first; only GetValue (and the first frame) load the stored amount.

#include <string>

#include "engine/core/component.h"
#include "engine/standins/callback_list.h"
#include "framework/events/plinko_economy_events.h"

namespace Zephlark::Orlimo::UpgradeSystem {

class UpgradeResource : public Engine::Behaviour {
 public:
  // Identifier number; nothing reads it.
  int resourceID = 0;
  // Key in the upgrade manager, the name ResourceChangeEvent matches (exactly, case included), and
  // the preference key of the amount.
  std::string resourceName;
  // Sprite name returned by GetIcon.
  std::string resourceIcon;
  // Load from and write to the preference store. May be switched at run time.
  bool tobeSaved = false;
  // Earn from ResourceChangeEvent while enabled.
  bool listenEvents = true;
  // Raised after changes; others add and remove their handlers directly.
  Engine::CallbackList<> onResourceChanged;
  // The current amount; the editor value is also the amount used when nothing is stored yet.
  float value = 0.0f;
  // Display flag only: the resource display shows a word instead of the number. Earning, spending
  // and affordability ignore it.
  bool isInfinity = false;

  // Room on onResourceChanged taken when the resource is made: displays and buttons that wake in
  // the middle of play (the shop's) join the list without growing it.
  static constexpr size_t ReservedListeners = 8;

  UpgradeResource() {
    SetFrameMoments(Engine::FrameMoment::FirstFrame);
    onResourceChanged.Reserve(ReservedListeners);
  }

  // Loads the stored amount, when saved and not loaded yet.
  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // The amount, loading it first when saved and not loaded yet.
  float GetValue();
  // True when `price` is not greater than the amount in memory.
  bool CanAfford(float price) const;
  // Adds, saves (when saved), then notifies.
  void Earn(float amount);
  // Subtracts without any check (the amount may go below zero), notifies, then saves.
  void Spend(float amount);
  // Sets the amount; notifies only if fireEvent; saves.
  void SetValue(float newValue, bool fireEvent);
  // Sets the infinity flag; notifies only if fireEvent; saves.
  void SetInfinity(bool infinity, bool fireEvent);
  // Writes both persisted entries, whether or not tobeSaved holds.
  void Save();
  const std::string& GetIcon() const { return resourceIcon; }
  bool IsLoaded() const { return isLoaded; }

  // The largest amount a save may hold, either way. A stored amount that is not a number, infinite
  // or beyond it is not loaded: the resource keeps its amount, with a warning.
  static constexpr float MaxStoredAmount = 1.0e9f;

  // The preference keys of a resource named `name`.
  static std::string AmountKey(const std::string& name) { return name; }
  static std::string InfinityKey(const std::string& name) { return name + "Inf"; }

  // Earns the event's change when its name is this resource's name.
  void OnResourceChangeEvent(const ResourceChangeEvent& e);

 private:
  void Load();
  void SaveIfPersistent() {
    if (tobeSaved) Save();
  }

  bool isLoaded = false;
  bool _listening = false;  // subscribed to ResourceChangeEvent (listenEvents may change meanwhile)
};

}  // namespace Zephlark::Orlimo::UpgradeSystem
