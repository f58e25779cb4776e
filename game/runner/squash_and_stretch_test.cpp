/*
 * Steps a world by hand through one full pulse, then pauses it, checking the volume, the extremes
 * and the stillness.
 */
#include "game/runner/squash_and_stretch.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Zephlark::Game {
namespace {

TEST(SquashAndStretchTest, APickupBreathesAboutItsScaleKeepingItsVolumeAndHoldsStillWhenTheGamePauses) {
  Engine::World world;
  world.SetManualFrameTime(0.05f);
  Engine::GameObject& go = world.CreateGameObject("Pickup");
  go.transform().SetLocalScale(glm::vec3(0.5f));
  SquashAndStretch& breathing = go.AddComponent<SquashAndStretch>();
  breathing.amount = 0.1f;
  breathing.period = 1.0f;
  world.Step();  // its first frame takes the base scale

  float tallest = 0.0f, lowest = 1.0f;
  for (int frame = 0; frame < 20; ++frame) {  // one whole period
    world.Step();
    const glm::vec3 s = go.transform().localScale();
    EXPECT_NEAR(s.x * s.y * s.z, 0.125f, 1e-4f) << "squashing keeps the volume";
    EXPECT_FLOAT_EQ(s.x, s.z);
    tallest = std::max(tallest, s.y);
    lowest = std::min(lowest, s.y);
  }
  // The base of 0.5 swings by a tenth, from 0.45 to 0.55. Twenty steps of 0.05 s cover the 1 s
  // period.
  EXPECT_NEAR(tallest, 0.55f, 0.01f);
  EXPECT_NEAR(lowest, 0.45f, 0.01f);

  const glm::vec3 held = go.transform().localScale();
  // Frames still run at time scale 0, but game time stands still, so the same scale is computed
  // again and exact equality holds.
  world.time().SetTimeScale(0.0f);
  world.StepFrames(5);
  EXPECT_EQ(go.transform().localScale(), held) << "paused with the game";
}

}  // namespace
}  // namespace Zephlark::Game
