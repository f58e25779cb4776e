/*
 * Checks the camera's conversions against hand-worked pixels and against each other, then the
 * choice of the main camera and the shake. The fixture gives each test its own World, and Make
 * puts a camera on a new object in it. Tests that set no screen size rely on the default of 720 by
 * 1280. The shake test sets the frame time by hand, so its results don't depend on the clock.
 */
#include "engine/scene/camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/screen.h"

namespace Engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  World world;
  // The default quaternion has w = 1, which is no rotation, so the camera looks along world +z.
  Camera& Make(const char* name, const glm::vec3& position = {}, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetPositionAndRotation(position, rotation);
    return go.AddComponent<Camera>();
  }
};

TEST_F(CameraTest, AxesAndFieldOfViewMapToTheScreenAsExpected) {
  world.Service<Screen>().SetSize(100, 100);
  Camera& cam = Make("cam");
  cam.fieldOfView = 90.0f;  // tan 45 = 1: at depth 1 the view spans -1 … 1 on both axes
  ExpectNear(cam.WorldToScreenPoint({0, 0, 1}), {50, 50, 1}, 1e-3f);
  ExpectNear(cam.WorldToScreenPoint({1, 0, 1}), {100, 50, 1}, 1e-3f);  // +x is right
  ExpectNear(cam.WorldToScreenPoint({0, 1, 1}), {50, 100, 1}, 1e-3f);  // +y is up, origin bottom-left
  ExpectNear(cam.WorldToScreenPoint({0, 0, -2}), {50, 50, -2}, 1e-3f);  // behind: negative depth
  Ray centre = cam.ScreenPointToRay({50, 50});
  ExpectNear(centre.direction, {0, 0, 1}, 1e-5f);
  ExpectNear(centre.origin, {0, 0, cam.nearClipPlane}, 1e-5f);
}

TEST_F(CameraTest, ScreenToWorldToScreenRoundTrips) {
  struct Case {
    const char* what;
    bool orthographic;
    glm::vec3 position;
    glm::quat rotation;
  };
  // Turning about two axes exposes a wrong rotation order or a missing inverse, which an unrotated
  // camera would hide.
  const glm::quat tilted = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 1, 0));
  Camera& cam = Make("cam");
  for (const Case& c : {Case{"perspective at the origin", false, {0, 0, 0}, glm::quat(1, 0, 0, 0)},
                        Case{"perspective behind and above, tilted", false, {2, 8, -6}, tilted},
                        Case{"orthographic, tilted", true, {-3, 5, 1}, tilted}}) {
    SCOPED_TRACE(c.what);
    cam.orthographic = c.orthographic;
    cam.transform().SetPositionAndRotation(c.position, c.rotation);
    // Two opposite corners, the centre and a point off centre, each at a different depth.
    for (glm::vec3 screen : {glm::vec3(0, 0, 1), glm::vec3(720, 1280, 5), glm::vec3(360, 640, 12.5f), glm::vec3(100, 1100, 0.5f)}) {
      glm::vec3 world = cam.ScreenToWorldPoint(screen);
      ExpectNear(cam.WorldToScreenPoint(world), screen, 2e-2f);
      // The point lies on the ray through the same pixel.
      Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
      glm::vec3 along = world - ray.origin;
      // The cross product has length zero when the vectors are parallel; the tolerance grows with
      // distance, as rounding errors do.
      EXPECT_NEAR(glm::length(glm::cross(along, ray.direction)), 0.0f, 1e-3f * (1 + glm::length(along)));
    }
  }
}

TEST_F(CameraTest, ProjectionTimesViewAgreesWithWorldToScreenPoint) {
  // What the renderer draws must be where picking looks.
  const glm::quat tilted = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
  Camera& cam = Make("cam", {0, 6, -8}, tilted);
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    cam.orthographic = ortho;
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(2, 1, 5), glm::vec3(-3, -1, 20)}) {
      glm::vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * glm::vec4(p, 1.0f);
      glm::vec3 ndc = glm::vec3(clip) / clip.w;
      glm::vec3 screen = cam.WorldToScreenPoint(p);
      EXPECT_NEAR((ndc.x + 1) * 0.5f * 720, screen.x, 1e-2f);
      EXPECT_NEAR((ndc.y + 1) * 0.5f * 1280, screen.y, 1e-2f);
      // Strictly between -1 and 1 means that the point lies between the near and far planes, which
      // also confirms the z flip in viewMatrix.
      EXPECT_GT(ndc.z, -1.0f);
      EXPECT_LT(ndc.z, 1.0f);
    }
  }
}

TEST_F(CameraTest, AspectFollowsTheScreenSize) {
  Camera& cam = Make("cam");
  EXPECT_FLOAT_EQ(cam.aspect(), 720.0f / 1280.0f);
  world.Service<Screen>().SetSize(1920, 1080);
  EXPECT_FLOAT_EQ(cam.aspect(), 1920.0f / 1080.0f);
  world.Service<Screen>().SetSize(0, 1080);  // raised to one pixel: the aspect stays finite
  EXPECT_EQ(cam.pixelWidth(), 1);
  EXPECT_GT(cam.aspect(), 0.0f);
}

// Builds up the ranking step by step, then takes the winners away in three ways: c by disabling
// the component, a by deactivating its object, b by destroying it. Each time main has to fall back
// to the next camera, and at last to nullptr.
TEST_F(CameraTest, MainCameraPrefersTheTagThenPriorityAndSkipsDisabledOnes) {
  EXPECT_EQ(Camera::main(world), nullptr);
  Camera& a = Make("a");
  Camera& b = Make("b");
  EXPECT_EQ(Camera::main(world), &a) << "untagged, equal priority: the first enabled";
  b.priority = 5;
  EXPECT_EQ(Camera::main(world), &b) << "untagged: the highest priority";
  a.gameObject().SetTag(Camera::MainCameraTag);
  EXPECT_EQ(Camera::main(world), &a) << "a tagged camera beats any untagged one";
  Camera& c = Make("c");
  c.gameObject().SetTag(Camera::MainCameraTag);
  c.priority = 1;
  EXPECT_EQ(Camera::main(world), &c) << "among tagged cameras, the highest priority";
  c.SetEnabled(false);
  EXPECT_EQ(Camera::main(world), &a);
  a.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(world), &b);
  world.DestroyImmediate(&b.gameObject());
  EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(CameraTest, ShakeMovesTheViewAndSettlesBack) {
  Camera& cam = Make("cam", {1, 2, 3});
  world.SetManualFrameTime(0.05f);
  cam.Shake(0.5f, 0.3f);
  // Two frames of 0.05 s put the shake at 0.1 s of its 0.3 s.
  world.StepFrames(2);
  EXPECT_TRUE(cam.isShaking());
  glm::vec3 offset = cam.viewPosition() - glm::vec3(1, 2, 3);
  EXPECT_GT(glm::length(offset), 0.0f);
  // The offsets along right and up are each limited to the amplitude, so together they reach at
  // most 0.5 times the square root of 2.
  EXPECT_LE(glm::length(offset), 0.5f * 1.4143f);
  EXPECT_NEAR(offset.z, 0.0f, 1e-6f) << "the shake runs across the view, not along it";
  // Six frames make 0.3 s, and isShaking needs the elapsed time strictly below the duration, so
  // the shake is over. The offset is then exactly zero, hence the zero tolerance below.
  world.StepFrames(4);
  EXPECT_FALSE(cam.isShaking());
  ExpectNear(cam.viewPosition(), {1, 2, 3}, 0.0f);
}

}  // namespace
}  // namespace Engine
