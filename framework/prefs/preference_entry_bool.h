#pragma once
// A truth value kept in an integer slot of the preference store: 1 for true, 0 for false; any
// non-zero integer (written by other means) reads as true.

#include <string_view>

#include "framework/prefs/preference_entry_base.h"

namespace Zephlark::Orlimo {

class PreferenceEntryBool : public PreferenceEntryBase<bool> {
 public:
  explicit PreferenceEntryBool(std::string_view key, bool defaultValue = false);

  // The store's integer under `key` (the default as 1 or 0 when absent) is not 0.
  static bool GetBool(std::string_view key, bool defaultValue);
  // Writes the integer 1 for true, 0 for false.
  static void SetBool(std::string_view key, bool value);
};

}  // namespace Zephlark::Orlimo
