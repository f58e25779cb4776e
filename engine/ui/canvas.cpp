/*
 * Works out how many screen pixels one canvas unit covers. A nested canvas hands the question to
 * its outermost canvas, so a whole tree shares one scale, and the size in units is the screen size
 * divided by it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/screen.h"

namespace Engine {

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  }
  return root;
}

float Canvas::ScreenScale() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->ScreenScale();
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  const Screen& screen = world().Service<Screen>();
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // Blending logarithms lets opposite changes cancel: twice the reference width and half its
  // height give 1 and -1, so a match of 0.5 yields scale 1.
  float logWidth = std::log2(static_cast<float>(screen.width()) / referenceResolution.x);
  float logHeight = std::log2(static_cast<float>(screen.height()) / referenceResolution.y);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::SizeInUnits() const {
  const Screen& screen = world().Service<Screen>();
  return glm::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())) / ScreenScale();
}

}  // namespace Engine
