#pragma once
// The stages of the splash screen's life, announced on the event bus.

#include <cstdint>
#include <string_view>

namespace Zephlark::Orlimo {

enum class SplashScreenLifetimeStage : int32_t { BeforeFadeIn = 0, AfterFadeIn = 1, BeforeFadeOut = 2, AfterFadeOut = 3 };

constexpr std::string_view ToString(SplashScreenLifetimeStage stage) {
  switch (stage) {
    case SplashScreenLifetimeStage::BeforeFadeIn: return "BeforeFadeIn";
    case SplashScreenLifetimeStage::AfterFadeIn: return "AfterFadeIn";
    case SplashScreenLifetimeStage::BeforeFadeOut: return "BeforeFadeOut";
    case SplashScreenLifetimeStage::AfterFadeOut: return "AfterFadeOut";
  }
  return "Unknown";
}

}  // namespace Zephlark::Orlimo
