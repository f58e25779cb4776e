/*
 * Binds the base entry to the store's integer calls, looking up the current store on every access.
 */
#include "framework/prefs/preference_entry_int.h"

#include <cstdint>
#include <type_traits>

namespace Zephlark::Orlimo {

// Stops the build where int is not 32 bits wide, since values could then be cut when stored.
static_assert(sizeof(int) == sizeof(int32_t) && std::is_signed_v<int>, "the store's integers are 32-bit signed");

PreferenceEntryInt::PreferenceEntryInt(std::string_view key, int defaultValue)
    : PreferenceEntryBase<int>([](std::string_view k, const int& d) { return CurrentPreferenceStore().GetInt(k, d); },
                               [](std::string_view k, const int& v) { CurrentPreferenceStore().SetInt(k, v); }, key,
                               defaultValue) {}

}  // namespace Zephlark::Orlimo
