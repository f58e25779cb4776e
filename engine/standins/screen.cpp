/*
 * Stores a new pixel size when both axes are at least one; otherwise both old values stay.
 */
#include "engine/standins/screen.h"

#include <string>

namespace Engine {

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    _world.log().Warning("Screen: refused the size " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  _width = width;
  _height = height;
}

}  // namespace Engine
