#pragma once
// An axis-aligned rectangle of the UI, in canvas units or screen pixels (origin bottom left, y up).

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace Engine {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  static UiRect FromPositionSize(glm::vec2 position, glm::vec2 size) { return {position, position + size}; }
  glm::vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Edges count as inside.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // The same rectangle with min below max on both axes (a negative scale flips one).
  UiRect Normalized() const { return {glm::min(min, max), glm::max(min, max)}; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace Engine
