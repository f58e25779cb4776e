#pragma once
// A 32-bit float in the preference store.

#include <string_view>

#include "framework/prefs/preference_entry_base.h"

namespace Zephlark::Orlimo {

class PreferenceEntryFloat : public PreferenceEntryBase<float> {
 public:
  explicit PreferenceEntryFloat(std::string_view key, float defaultValue = 0.0f);
};

}  // namespace Zephlark::Orlimo
