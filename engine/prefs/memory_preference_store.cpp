/*
 * Answers the store's backend operations from an ordered in-process map. The batch hooks keep
 * their empty defaults, so each write takes effect at once and ending a batch has nothing to
 * commit.
 */
#include "engine/prefs/memory_preference_store.h"

namespace Engine {

std::optional<PreferenceValue> MemoryPreferenceStore::Read(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

void MemoryPreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
  auto it = _values.find(key);
  // The key string is built only for a new entry; an existing one is assigned in place, type
  // included.
  if (it == _values.end()) {
    _values.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

bool MemoryPreferenceStore::Contains(std::string_view key) const { return _values.find(key) != _values.end(); }

void MemoryPreferenceStore::Erase(std::string_view key) {
  auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
}

// The map's string order compares bytes, so "B" comes before "a", as the base class requires.
std::vector<std::string> MemoryPreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& entry : _values) keys.push_back(entry.first);
  return keys;
}

}  // namespace Engine
