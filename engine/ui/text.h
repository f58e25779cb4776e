#pragma once
// A line or block of text on a canvas, in the graphic's colour.

#include <string>

#include "engine/ui/graphic.h"

namespace Engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  Text() { color = glm::vec4(0.2f, 0.2f, 0.2f, 1.0f); }

  std::string text;
  // Height of a line in canvas units.
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace Engine
