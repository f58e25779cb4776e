/*
 * Gives the base entry two lambdas that look up the current store on each call, so constructing an
 * entry needs no World.
 */
#include "framework/prefs/preference_entry_float.h"

namespace Zephlark::Orlimo {

PreferenceEntryFloat::PreferenceEntryFloat(std::string_view key, float defaultValue)
    : PreferenceEntryBase<float>(
          [](std::string_view k, const float& d) { return CurrentPreferenceStore().GetFloat(k, d); },
          [](std::string_view k, const float& v) { CurrentPreferenceStore().SetFloat(k, v); }, key, defaultValue) {}

}  // namespace Zephlark::Orlimo
