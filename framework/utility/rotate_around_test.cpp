/*
 * Steps a small world by hand and measures how far the spinner has turned. One test varies the
 * frame time, the other tips the object over first.
 */
#include "framework/utility/rotate_around.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Zephlark::Orlimo {
namespace {

// The absolute value is there because q and -q are the same rotation; the cap at 1 keeps rounding
// from handing acos a value it answers with NaN.
float DegreesBetween(glm::quat a, glm::quat b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(RotateAround, TurnsByItsSpeedEveryFrameWhateverTheFrameRate) {
  struct Case {
    float frameTime;
    float degreesAfterOneSecond;
  };
  // At 2 degrees a frame, one second is 60 frames and 120 degrees, or 30 frames and 60 degrees.
  for (const Case c : {Case{1.0f / 60.0f, 120.0f}, Case{1.0f / 30.0f, 60.0f}}) {
    SCOPED_TRACE(c.frameTime);
    Engine::World world;
    world.SetManualFrameTime(c.frameTime);
    auto& spinner = world.CreateGameObject("coin").AddComponent<RotateAround>();
    spinner.rotateAxis = RotateAround::Axis::y;
    spinner.rotateSpeed = 2.0f;
    world.StepSeconds(1.0f);
    EXPECT_NEAR(DegreesBetween(spinner.transform().localRotation(), glm::quat(1, 0, 0, 0)), c.degreesAfterOneSecond,
                0.01f);
  }
}

TEST(RotateAround, TurnsAboutItsOwnAxis) {
  Engine::World world;
  auto& spinner = world.CreateGameObject("fan").AddComponent<RotateAround>();
  Engine::Transform& t = spinner.transform();
  // Tipped over: its own up axis now points along world z.
  t.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  const glm::vec3 ownUp = t.up();
  spinner.rotateAxis = RotateAround::Axis::y;
  spinner.rotateSpeed = 10.0f;
  world.StepFrames(5);
  // The own up axis must stay put while the 5 frames of 10 degrees add up to 50.
  EXPECT_NEAR(glm::length(t.up() - ownUp), 0.0f, 1e-5f);
  EXPECT_NEAR(DegreesBetween(t.localRotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))), 50.0f, 0.01f);
}

}  // namespace
}  // namespace Zephlark::Orlimo
