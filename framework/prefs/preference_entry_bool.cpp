/*
 * Maps a truth value onto the store's integers; the default is converted the same way, so absent
 * and stored keys pass through one non-zero test.
 */
#include "framework/prefs/preference_entry_bool.h"

namespace Zephlark::Orlimo {

PreferenceEntryBool::PreferenceEntryBool(std::string_view key, bool defaultValue)
    : PreferenceEntryBase<bool>(&GetBool, &SetBool, key, defaultValue) {}

bool PreferenceEntryBool::GetBool(std::string_view key, bool defaultValue) {
  return CurrentPreferenceStore().GetInt(key, defaultValue ? 1 : 0) != 0;
}

void PreferenceEntryBool::SetBool(std::string_view key, bool value) { CurrentPreferenceStore().SetInt(key, value ? 1 : 0); }

}  // namespace Zephlark::Orlimo
