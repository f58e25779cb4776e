#pragma once
// The screen the game draws on: size in pixels and pixel density. The app reports what the
// platform says; tests and headless runs keep the portrait default of 720 x 1280.

#include "engine/core/world.h"

namespace Engine {

class Screen final : public WorldService {
 public:
  static constexpr int DefaultWidth = 720;
  static constexpr int DefaultHeight = 1280;
  // Used when the platform reports no density (0, negative or not a number): a common phone
  // baseline, so drag distances in inches stay finite.
  static constexpr float FallbackDpi = 160.0f;

  explicit Screen(World&) {}

  int width() const { return _width; }
  int height() const { return _height; }
  // Dots per inch; FallbackDpi when the platform reported none.
  float dpi() const { return _reportedDpi > 0.0f ? _reportedDpi : FallbackDpi; }
  // What the platform reported, 0 when nothing usable was reported.
  float reportedDpi() const { return _reportedDpi; }

  // Sizes below one pixel are raised to one, so nothing divides by zero.
  void SetSize(int width, int height);
  void SetReportedDpi(float dpi);

 private:
  int _width = DefaultWidth;
  int _height = DefaultHeight;
  float _reportedDpi = 0.0f;
};

}  // namespace Engine
