/*
 * Converts platforms to their display names and back, with the switch in ToString as the source
 * for the reverse search.
 */
#include "framework/core/runtime_platform.h"

namespace Zephlark::Orlimo {

std::string_view ToString(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Linux: return "Linux";
    case RuntimePlatform::Windows: return "Windows";
    case RuntimePlatform::MacOS: return "macOS";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IOS: return "iOS";
    case RuntimePlatform::Web: return "Web";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "Unknown";
}

namespace {
// A platform left out here could be printed but not found by name.
constexpr RuntimePlatform kAll[] = {RuntimePlatform::Linux,   RuntimePlatform::Windows, RuntimePlatform::MacOS,
                                    RuntimePlatform::Android, RuntimePlatform::IOS,     RuntimePlatform::Web};
}

std::optional<RuntimePlatform> RuntimePlatformFromString(std::string_view name) {
  for (RuntimePlatform p : kAll) {
    // The match is exact, so "macos" finds nothing.
    if (ToString(p) == name) return p;
  }
  return std::nullopt;
}

std::string_view RuntimePlatformNames() { return "Linux, Windows, macOS, Android, iOS, Web"; }

}  // namespace Zephlark::Orlimo
