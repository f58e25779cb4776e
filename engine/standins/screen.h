#pragma once
// The size of the screen the game draws to, in pixels, and its pixel density. The app sets them
// from its window; headless runs and tests keep the portrait default of 720 x 1280.

#include "engine/core/world.h"

namespace Engine {

class Screen final : public WorldService {
 public:
  static constexpr int DefaultWidth = 720;
  static constexpr int DefaultHeight = 1280;

  explicit Screen(World& world) : _world(world) {}

  int width() const { return _width; }
  int height() const { return _height; }
  // Dots per inch; 0 when the platform does not report it.
  float dpi() const { return _dpi; }

  // A size below one pixel on either axis is refused with a warning.
  void SetSize(int width, int height);
  void SetDpi(float dpi) { _dpi = dpi > 0 ? dpi : 0.0f; }

 private:
  World& _world;
  int _width = DefaultWidth;
  int _height = DefaultHeight;
  float _dpi = 0.0f;
};

}  // namespace Engine
