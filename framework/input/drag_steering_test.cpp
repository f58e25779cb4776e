/*
 * Checks one easing step for short, exact, long and zero frame times.
 */
#include "framework/input/drag_steering.h"

#include <gtest/gtest.h>

namespace Zephlark::Orlimo {
namespace {

TEST(DragSteeringTest, ApproachCoversItsShareOfTheWayAndLandsWithoutOvershootingOnLongFrames) {
  struct Case {
    const char* what;
    float deltaTime;
    float x;
  };
  // From 0 towards 2.75 at 12 per second.
  const Case cases[] = {
      {"a 60th of a second covers a fifth", 1.0f / 60.0f, 0.55f},
      {"a 12th of a second lands on the target", 1.0f / 12.0f, 2.75f},
      {"a longer frame lands there too, never past it", 0.5f, 2.75f},
      {"a paused frame stays put", 0.0f, 0.0f},
  };
  DragSteering steering;
  steering.targetPosX = 2.75f;
  // At a 60th of a second the share is 12 / 60 = 0.2, and 0.2 * 2.75 = 0.55. At 0.5 s the product
  // is 6, which is clamped to 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(steering.Approach(0.0f, 12.0f, c.deltaTime), c.x, 1e-5f);
  }
}

}  // namespace
}  // namespace Zephlark::Orlimo
