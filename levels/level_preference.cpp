/*
 * Reads and writes level progression values through whichever world is current at the time of the
 * call. Each operation looks the store up again, so a handle may outlive a world and then work on
 * the next one. The shared entries are built on first use and live until the program ends.
 */
#include "levels/level_preference.h"

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/core/debug_logger.h"

namespace Zephlark::Orlimo {

namespace {

// The pointer is null when no world is current, and callers must test it. It is borrowed from the
// world, so it should not be kept beyond the call.
Engine::PreferenceStore* Store() {
  Engine::World* world = Engine::World::Current();
  return world ? &world->preferences() : nullptr;
}

}  // namespace

template <class T>
bool LevelPreference<T>::HasValue() const {
  Engine::PreferenceStore* store = Store();
  return store && store->HasKey(_key);
}

template <class T>
typename LevelPreference<T>::ValueType LevelPreference<T>::Value() const {
  Engine::PreferenceStore* store = Store();
  if (!store) return _defaultValue;
  if constexpr (std::is_same_v<T, int>) {
    return store->GetInt(_key, _defaultValue);
  } else if constexpr (std::is_same_v<T, bool>) {
    return store->GetInt(_key, _defaultValue ? 1 : 0) != 0;
  } else {
    // GetString alone could not tell an absent key from a stored empty text, so presence is
    // checked first.
    if (!store->HasKey(_key)) return _defaultValue;
    return store->GetString(_key, _defaultValue.value_or(""));
  }
}

template <class T>
void LevelPreference<T>::SetValue(const T& value) const {
  Engine::PreferenceStore* store = Store();
  if (!store) {
    DebugLogger::Error("LevelPreference: No preference store to write " + _key + " to.");
    return;
  }
  if constexpr (std::is_same_v<T, int>) {
    store->SetInt(_key, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    store->SetInt(_key, value ? 1 : 0);
  } else {
    store->SetString(_key, value);
  }
}

template <class T>
void LevelPreference<T>::Delete() const {
  if (Engine::PreferenceStore* store = Store()) store->DeleteKey(_key);
}

// The member bodies are visible only here, so another T needs its own instantiation to link.
template class LevelPreference<int>;
template class LevelPreference<bool>;
template class LevelPreference<std::string>;

const LevelPreference<int>& LevelManagementPreferences::LastSuccessfulLevelIndex() {
  static const LevelPreference<int> entry(std::string(LevelPreferenceKeys::LastSuccessfulLevelIndex), -1);
  return entry;
}

const LevelPreference<bool>& LevelManagementPreferences::DidCompleteAtLeastOnce() {
  static const LevelPreference<bool> entry(std::string(LevelPreferenceKeys::DidCompleteAtLeastOnce), false);
  return entry;
}

const LevelPreference<int>& LevelManagementPreferences::LastSuccessfulVirtualLevelIndex() {
  static const LevelPreference<int> entry(std::string(LevelPreferenceKeys::LastSuccessfulVirtualLevelIndex), -1);
  return entry;
}

}  // namespace Zephlark::Orlimo
