#include "engine/render/frustum.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/render_camera.h"

namespace Engine {
namespace {

// At the origin looking down -z, 90 degrees each way, depth 1..100: the side planes are x = ±z
// and y = ±z.
RenderCamera SquareCamera() { return RenderCamera::LookAt({0, 0, 0}, {0, 0, -1}, 90.0f, 1.0f, 1.0f, 100.0f); }

struct SphereCase {
  const char* what;
  glm::vec3 centre;
  float radius;
  bool visible;
};

TEST(Frustum, KeepsSpheresThatTouchTheViewAndDropsTheRest) {
  const SphereCase cases[] = {
      {"ahead", {0, 0, -10}, 1.0f, true},
      {"behind", {0, 0, 10}, 1.0f, false},
      {"beyond the far plane", {0, 0, -102}, 1.0f, false},
      {"straddling the far plane", {0, 0, -100.5f}, 1.0f, true},
      {"in front of the near plane", {0, 0, -0.2f}, 0.5f, false},
      {"round the camera", {0, 0, 0}, 2.0f, true},
      // The left plane x = z is sqrt(2) from (-12, 0, -10).
      {"left, clear of the edge", {-12, 0, -10}, 1.3f, false},
      {"left, over the edge", {-12, 0, -10}, 1.5f, true},
      {"above, clear of the edge", {0, 12, -10}, 1.3f, false},
      {"below, over the edge", {0, -12, -10}, 1.5f, true},
      {"right, far away", {300, 0, -10}, 1.0f, false},
  };
  Frustum frustum(SquareCamera().ViewProjection());
  for (const SphereCase& c : cases) {
    EXPECT_EQ(frustum.Intersects(c.centre, c.radius), c.visible) << c.what;
  }
}

TEST(Frustum, FollowsTheCameraWhenItTurns) {
  RenderCamera back = RenderCamera::LookAt({0, 0, 0}, {0, 0, 1}, 90.0f, 1.0f, 1.0f, 100.0f);
  Frustum frustum(back.ViewProjection());
  EXPECT_TRUE(frustum.Intersects({0, 0, 10}, 1.0f));
  EXPECT_FALSE(frustum.Intersects({0, 0, -10}, 1.0f));
}

TEST(ProjectToPixels, UsesABottomLeftOrigin) {
  RenderCamera camera = SquareCamera();
  const glm::ivec2 viewport(200, 100);
  auto centre = ProjectToPixels(camera, {0, 0, -10}, viewport);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 100.0f, 1e-3f);
  EXPECT_NEAR(centre->y, 50.0f, 1e-3f);
  // Up and to the right in the world is up and to the right on screen, half way to the edges.
  auto corner = ProjectToPixels(camera, {5, 5, -10}, viewport);
  ASSERT_TRUE(corner);
  EXPECT_NEAR(corner->x, 150.0f, 1e-3f);
  EXPECT_NEAR(corner->y, 75.0f, 1e-3f);
  EXPECT_FALSE(ProjectToPixels(camera, {0, 0, 10}, viewport)) << "behind the camera";
  EXPECT_FALSE(ProjectToPixels(camera, {0, 0, -200}, viewport)) << "beyond the far plane";
}

TEST(ProjectedHeight, ShrinksWithDistance) {
  RenderCamera camera = SquareCamera();
  const glm::ivec2 viewport(100, 400);
  // At distance 10 with a 90 degree view the screen is 20 units tall: 2 units are a tenth of it.
  EXPECT_NEAR(ProjectedHeight(camera, {0, 0, -10}, 2.0f, viewport), 40.0f, 1e-3f);
  EXPECT_NEAR(ProjectedHeight(camera, {3, 0, -20}, 2.0f, viewport), 20.0f, 1e-3f);
  EXPECT_EQ(ProjectedHeight(camera, {0, 0, 5}, 2.0f, viewport), 0.0f);
}

}  // namespace
}  // namespace Engine
