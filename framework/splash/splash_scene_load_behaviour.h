#pragma once
// Which scene the splash screen loads once it has faded out.

#include <cstdint>
#include <string_view>

namespace Zephlark::Orlimo {

enum class SplashSceneLoadBehaviour : int32_t { Disabled = 0, SceneWithBuildIndexOne = 1, CustomScene = 2 };

constexpr std::string_view ToString(SplashSceneLoadBehaviour behaviour) {
  switch (behaviour) {
    case SplashSceneLoadBehaviour::Disabled: return "Disabled";
    case SplashSceneLoadBehaviour::SceneWithBuildIndexOne: return "SceneWithBuildIndexOne";
    case SplashSceneLoadBehaviour::CustomScene: return "CustomScene";
  }
  return "Unknown";
}

}  // namespace Zephlark::Orlimo
