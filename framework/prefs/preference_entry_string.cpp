#include "framework/prefs/preference_entry_string.h"

namespace Zephlark::Orlimo {

PreferenceEntryString::PreferenceEntryString(std::string_view key, std::optional<std::string> defaultValue)
    : PreferenceEntryBase<std::optional<std::string>>(&GetString, &SetString, key, std::move(defaultValue)) {}

std::optional<std::string> PreferenceEntryString::GetString(std::string_view key,
                                                            const std::optional<std::string>& defaultValue) {
  Engine::PreferenceStore& store = CurrentPreferenceStore();
  if (defaultValue) return store.GetString(key, *defaultValue);
  // The store answers a missing text with the caller's default, so with no default of our own two
  // different defaults tell a stored text (both reads return it) from none (each returns its own).
  std::string text = store.GetString(key, "");
  if (!text.empty()) return text;
  if (store.GetString(key, "?").empty()) return std::string();
  return std::nullopt;
}

void PreferenceEntryString::SetString(std::string_view key, const std::optional<std::string>& value) {
  Engine::PreferenceStore& store = CurrentPreferenceStore();
  if (value) {
    store.SetString(key, *value);
  } else {
    store.DeleteKey(key);
  }
}

}  // namespace Zephlark::Orlimo
