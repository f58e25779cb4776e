/*
 * Checks the spinner's angle over real frames, and that hiding it stops the turning.
 */
#include "ops/loading_icon.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Zephlark::Verdalis {
namespace {

TEST(LoadingIcon, TurnsClockwiseAboutItsZAxisOnlyWhileShown) {
  Engine::World world;
  LoadingIcon& icon = world.CreateGameObject("Spinner").AddComponent<LoadingIcon>();
  world.StepSeconds(0.5f);
  // Half a second at -60 degrees per second.
  const glm::quat expected = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 0, 1));
  // The dot product of two unit quaternions is 1 when they describe the same rotation; the
  // tolerance absorbs rounding summed over many frames.
  EXPECT_NEAR(glm::dot(icon.transform().localRotation(), expected), 1.0f, 1e-4f);
  icon.Hide();
  const glm::quat held = icon.transform().localRotation();
  world.StepSeconds(1.0f);
  // Compared exactly, because a hidden icon must not be turned at all.
  EXPECT_EQ(icon.transform().localRotation(), held);
  icon.Display();
  EXPECT_TRUE(icon.gameObject().activeSelf());
}

}  // namespace
}  // namespace Zephlark::Verdalis
