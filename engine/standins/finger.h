#pragma once
// One finger (or the mouse) on the screen, as the touch drag layer reports it. Positions in
// pixels, origin at the bottom-left corner, y up.

#include <glm/vec2.hpp>

namespace Engine {

struct Finger {
  int index = 0;
  glm::vec2 screenPosition{0.0f};
  glm::vec2 startScreenPosition{0.0f};  // where it went down
};

}  // namespace Engine
