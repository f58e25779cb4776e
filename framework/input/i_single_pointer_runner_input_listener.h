#pragma once
// Receives the one-finger steering gesture of a SinglePointerRunnerInputHandler: the press, the
// finger's travel since the press in inches of screen (x sideways, y up), and the release.

#include <glm/vec2.hpp>

namespace Zephlark::Orlimo {

class ISinglePointerRunnerInputListener {
 public:
  virtual ~ISinglePointerRunnerInputListener() = default;

  // A finger went down (or the listener joined while one was down).
  virtual void OnInputStart() = 0;
  // The finger's travel since its press, in inches; on release the final travel comes just before
  // OnInputEnd.
  virtual void OnDrag(glm::vec2 cumulativeDrag) = 0;
  // The finger is gone (lifted, taken by the platform, or the handler was disabled).
  virtual void OnInputEnd() = 0;
};

}  // namespace Zephlark::Orlimo
