/*
 * Turns a drag into a target within the limits and eases a position towards it, using the pivot
 * kept between calls.
 */
#include "framework/input/drag_steering.h"

#include <algorithm>

namespace Zephlark::Orlimo {

void DragSteering::Drag(float cumulativeDragX, float inputSensitivity, glm::vec2 platformLimits) {
  // With pivot 0, sensitivity 5.5 and limit 4.5, one inch gives 5.5: the target becomes 4.5 and
  // the pivot (4.5, 1).
  const float candidate = pivotPosX + (cumulativeDragX - pivotDragX) * inputSensitivity;
  if (candidate < platformLimits.x) {
    UpdatePivots(platformLimits.x, cumulativeDragX);
    targetPosX = platformLimits.x;
  } else if (candidate > platformLimits.y) {
    UpdatePivots(platformLimits.y, cumulativeDragX);
    targetPosX = platformLimits.y;
  } else {
    targetPosX = candidate;
  }
}

float DragSteering::Approach(float x, float lerpSpeed, float deltaTime) const {
  return x + (targetPosX - x) * std::clamp(lerpSpeed * deltaTime, 0.0f, 1.0f);
}

}  // namespace Zephlark::Orlimo
