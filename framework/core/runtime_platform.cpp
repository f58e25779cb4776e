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
  return "Unknown";
}

}  // namespace Zephlark::Orlimo
