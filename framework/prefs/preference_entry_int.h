#pragma once
// A 32-bit signed integer in the preference store (level indices, counters).

#include <string_view>

#include "framework/prefs/preference_entry_base.h"

namespace Zephlark::Orlimo {

class PreferenceEntryInt : public PreferenceEntryBase<int> {
 public:
  explicit PreferenceEntryInt(std::string_view key, int defaultValue = 0);
};

}  // namespace Zephlark::Orlimo
