/*
 * Shuttles the object between two points fixed on the first frame, so moving it or changing the
 * offsets later does not shift the ends.
 */
#include "game/runner/props/back_and_forth_movement.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"

namespace Zephlark::Game {

void BackAndForthMovement::OnFirstFrame() {
  startPosition = transform().position();
  endPosition = startPosition + glm::vec3(xOffSet, 0.0f, zOffSet);
}

void BackAndForthMovement::OnFrame() {
  const float dt = world().time().deltaTime();
  // The frame that uses up the pause does not move: 0.05 s left with a 0.1 s frame still returns
  // here.
  if (waitTimer > 0.0f) {
    waitTimer -= dt;
    return;
  }
  const glm::vec3 goal = movingToEnd ? endPosition : startPosition;
  const glm::vec3 position = transform().position();
  const glm::vec3 toGoal = goal - position;
  const float distance = glm::length(toGoal);
  // At speed 5 and 0.1 s the step is 0.5: from 2 units away it covers a quarter of the way, from
  // 0.3 it lands.
  const float step = moveSpeed * dt;
  // Straight towards the goal, landing on it rather than past it.
  const glm::vec3 next = distance <= step || distance == 0.0f ? goal : position + toGoal * (step / distance);
  transform().SetPosition(next);
  if (glm::length(goal - next) < ArrivalDistance) {
    movingToEnd = !movingToEnd;
    waitTimer = waitTime;
  }
}

}  // namespace Zephlark::Game
