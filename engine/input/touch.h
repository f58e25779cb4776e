#pragma once
// One pointer in contact with the screen (a finger, or the mouse while its button is held), as game
// code reads it during a frame.

#include <glm/vec2.hpp>

namespace Engine {

// Began on the frame of the press, Moved or Stationary while held, Ended or Canceled on the frame of
// the release (the touch is gone the frame after).
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  // Screen pixels, origin at the bottom left, y up.
  glm::vec2 position{0.0f};
  // Movement since the previous frame, in pixels.
  glm::vec2 deltaPosition{0.0f};
  // Where the press began, in pixels.
  glm::vec2 pressPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
