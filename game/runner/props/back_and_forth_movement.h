#pragma once
// Moves its object straight between where it starts and (xOffSet, 0, zOffSet) further, at
// moveSpeed, pausing waitTime seconds at each end; the first trip goes to the far end.

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace Zephlark::Game {

class BackAndForthMovement final : public Engine::Behaviour {
 public:
  // An end counts as reached closer than this.
  static constexpr float ArrivalDistance = 0.01f;

  float moveSpeed = 5.0f;  // world units per second
  float xOffSet = 0.0f;    // x distance from the start to the far end
  float zOffSet = 0.0f;    // z distance from the start to the far end
  float waitTime = 1.0f;   // seconds of pause at each end

  glm::vec3 startPosition{0.0f};  // set on the first frame
  glm::vec3 endPosition{0.0f};
  bool movingToEnd = true;
  float waitTimer = 0.0f;  // pause left

  BackAndForthMovement() { SetFrameMoments(Engine::FrameMoment::FirstFrame | Engine::FrameMoment::Frame); }

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace Zephlark::Game
