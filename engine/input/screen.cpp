#include "engine/input/screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Screen::SetSize(int width, int height) {
  _width = std::max(width, 1);
  _height = std::max(height, 1);
}

void Screen::SetReportedDpi(float dpi) {
  // NaN fails the comparison and lands on 0 too.
  _reportedDpi = (dpi > 0.0f && std::isfinite(dpi)) ? dpi : 0.0f;
}

}  // namespace Engine
