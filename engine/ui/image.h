#pragma once
// A picture on a canvas: a named sprite tinted by the graphic's colour, drawn whole or filled to a
// fraction (level bars, timers).

#include <string>

#include "engine/ui/graphic.h"

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  // The sprite's name in the assets; empty draws a plain rectangle of the colour.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts: 0 = left (Horizontal), bottom (Vertical) or top (Radial360, clockwise);
  // 1 = right, top, or anticlockwise.
  int fillOrigin = 0;

  // 0..1; only Filled images use it.
  float fillAmount() const { return _fillAmount; }
  // Clamped to 0..1; not-a-number counts as 0.
  void SetFillAmount(float amount);

  // The part of the screen rectangle the fill covers: the whole rectangle for Simple images and for
  // Radial360 (whose wedge the drawer cuts), a slice for Horizontal and Vertical fills.
  UiRect FilledScreenRect() const;

 private:
  float _fillAmount = 1.0f;
};

}  // namespace Engine
