/*
 * Keeps the fill fraction valid and cuts the screen rectangle down to the filled slice along one
 * axis.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetFillAmount(float amount) {
  // Comparisons with NaN are false, so the clamp alone would let it through.
  _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

UiRect Image::FilledScreenRect() const {
  UiRect r = ScreenRect();
  if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return r;
  int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  float span = (r.max[axis] - r.min[axis]) * _fillAmount;
  // With x from 100 to 300 and a fill of 0.25, origin 0 gives 100..150 and any other origin
  // 250..300.
  if (fillOrigin == 0) {
    r.max[axis] = r.min[axis] + span;
  } else {
    r.min[axis] = r.max[axis] - span;
  }
  return r;
}

}  // namespace Engine
