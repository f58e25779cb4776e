#pragma once
// Which platform the game runs on, and whether it runs inside the editor (the developer build
// with the editing tools). The app sets them on the world's RuntimePlatformInfo; by default they
// are the platform the program was compiled for, outside the editor.

#include <optional>
#include <string_view>

#include "engine/core/world.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Zephlark::Orlimo {

enum class RuntimePlatform { Linux, Windows, MacOS, Android, IOS, Web };

// "Linux", "Windows", "macOS", "Android", "iOS", "Web".
std::string_view ToString(RuntimePlatform platform);
// The platform of that name, or nothing.
std::optional<RuntimePlatform> RuntimePlatformFromString(std::string_view name);
// Every name, for messages: "Linux, Windows, macOS, Android, iOS, Web".
std::string_view RuntimePlatformNames();

// The platform this program was compiled for.
constexpr RuntimePlatform CompiledPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
  return RuntimePlatform::IOS;
#else
  return RuntimePlatform::MacOS;
#endif
#elif defined(_WIN32)
  return RuntimePlatform::Windows;
#elif defined(__EMSCRIPTEN__)
  return RuntimePlatform::Web;
#else
  return RuntimePlatform::Linux;
#endif
}

class RuntimePlatformInfo : public Engine::WorldService {
 public:
  explicit RuntimePlatformInfo(Engine::World&) {}

  RuntimePlatform platform = CompiledPlatform();
  bool isEditor = false;
};

}  // namespace Zephlark::Orlimo
