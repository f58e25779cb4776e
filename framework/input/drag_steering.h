#pragma once
// The drag-to-steer arithmetic shared by everything steered by a finger (the framework's
// RunnerController and the game's running character): sideways travel is the drag in inches
// times the sensitivity, measured from a pivot taken at the press, and the object eases towards
// that target every frame.
//
// When the drag pushes past a limit the pivot moves onto the limit with the finger, so dragging
// back moves the object off that side at once (there is no dead zone to drag back through).

#include <glm/vec2.hpp>

namespace Zephlark::Orlimo {

struct DragSteering {
  float pivotPosX = 0.0f;   // world x at the gesture's pivot
  float pivotDragX = 0.0f;  // cumulative drag x at the pivot
  float targetPosX = 0.0f;  // world x the object moves towards

  // Sets the pivot: the world x and the cumulative drag x the next drags are measured from.
  void UpdatePivots(float posX, float dragX) {
    pivotPosX = posX;
    pivotDragX = dragX;
  }
  // A new target from the cumulative drag x, within `platformLimits` (x = leftmost, y = rightmost
  // world x), re-pivoting at a limit.
  void Drag(float cumulativeDragX, float inputSensitivity, glm::vec2 platformLimits);
  // `x` one frame of `deltaTime` seconds closer to the target at `lerpSpeed` per second; a frame
  // of 1 / lerpSpeed seconds or longer lands on the target.
  float Approach(float x, float lerpSpeed, float deltaTime) const;
};

}  // namespace Zephlark::Orlimo
