#pragma once
// Spins its object about one of its own axes by a fixed angle every frame (a coin, a fan). The
// step is per frame, not per second: at 30 frames a second it turns half as fast as at 60.

#include <cstdint>

#include "engine/core/component.h"

namespace Zephlark::Orlimo {

class RotateAround : public Engine::Behaviour {
 public:
  enum class Axis : int32_t { x = 0, y = 1, z = 2 };

  Axis rotateAxis = Axis::x;
  // Degrees per frame.
  float rotateSpeed = 0.0f;

  // Another axis value throws OrlimoCommonException (out of range), logged by the frame loop.
  void OnFrame() override;
};

}  // namespace Zephlark::Orlimo
