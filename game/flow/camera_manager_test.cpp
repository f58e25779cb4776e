/*
 * Drives a CameraManager with emitted ChangeCameraEvents and fixed frames of 0.1 seconds, then
 * compares the blend, the pose and the camera object with worked values. The fixture builds a
 * level, a rig with an animator and a camera; Select emits an event and the manager plays the
 * state of that name. CurrentView answers right after the event, while the camera object is moved
 * only as the world steps, so checks of the camera follow a step.
 */
#include "game/flow/camera_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/camera.h"
#include "engine/standins/animator.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus.h"
#include "framework/events/event_bus_config_module.h"

namespace Zephlark::Game {
namespace {

// Resets on both sides of a test, so static state left by one test cannot reach the next. As the
// fixture's first member it is built before the world and the bus and destroyed after them.
struct StaticStateGuard {
  StaticStateGuard() { Orlimo::ResetStaticState(); }
  ~StaticStateGuard() { Orlimo::ResetStaticState(); }
};

CameraView View(const char* name, glm::vec3 position, float fieldOfView, float blendSeconds) {
  CameraView v;
  v.name = name;
  v.position = position;
  v.fieldOfView = fieldOfView;
  v.blendSeconds = blendSeconds;
  return v;
}

class CameraManagerTest : public ::testing::Test {
 protected:
  StaticStateGuard guard;
  Engine::World world;
  Orlimo::EventBusConfigModule bus;
  Engine::GameObject* level = nullptr;
  CameraManager* manager = nullptr;
  Engine::Animator* animator = nullptr;
  Engine::Camera* camera = nullptr;

  CameraManagerTest() {
    bus.logEmit = false;
    bus.Bootstrap();
    world.SetManualFrameTime(0.1f);
    world.CreateScene("Level");
    level = &world.CreateGameObject("Level");
    // The offset of 100 tells level space from world space: a view taken as a world position would
    // give x = 0.
    level->transform().SetPosition({100.0f, 0.0f, 0.0f});
    Engine::World::BuildScope scope(world);
    Engine::GameObject& rig = world.CreateGameObject("CameraRig", &level->transform());
    animator = &rig.AddComponent<Engine::Animator>();
    // Start is added first and is the entry state; Bare gets no view below, which the
    // unknown-camera test relies on.
    for (const char* state : {"Start", "Run", "Plinko", "Bare"}) animator->AddState(state);
    manager = &rig.AddComponent<CameraManager>();
    manager->views = {View("Start", {0, 5, -10}, 50.0f, 1.0f), View("Run", {0, 10, -10}, 60.0f, 1.0f),
                      View("Plinko", {0, 20, 90}, 70.0f, 0.0f)};
    camera = &world.CreateGameObject("Main Camera", &rig.transform()).AddComponent<Engine::Camera>();
    manager->camera = camera;
  }
  void Select(const char* name) { Orlimo::EventBus<Orlimo::ChangeCameraEvent>::Emit(this, Orlimo::ChangeCameraEvent(name)); }
  glm::vec3 CameraPosition() const { return camera->transform().position(); }
};

TEST_F(CameraManagerTest, StartsInTheEntryViewWithoutABlend) {
  EXPECT_EQ(manager->CurrentCameraName(), "Start");
  EXPECT_FLOAT_EQ(manager->BlendProgress(), 1.0f);
  // Views sit in the level's space.
  EXPECT_EQ(manager->CurrentView().position, glm::vec3(100, 5, -10));
  world.Step();
  EXPECT_EQ(CameraPosition(), glm::vec3(100, 5, -10));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
}

TEST_F(CameraManagerTest, AChangeCameraEventPlaysTheAnimatorStateAndBlendsToItsView) {
  world.Step();
  Select("Run");
  EXPECT_EQ(animator->currentStateName(), "Run");
  EXPECT_EQ(animator->CountRequests(Engine::AnimatorRequestKind::Play, Engine::Animator::StringToHash("Run")), 1u);
  EXPECT_FLOAT_EQ(manager->BlendProgress(), 0.0f);
  EXPECT_EQ(manager->CurrentView().position, glm::vec3(100, 5, -10));

  world.StepFrames(5);  // half of the one-second blend, eased: half way at the middle
  // At t = 0.5 the easing gives 0.25 * (3 - 1) = 0.5, so y is 5 + 5 * 0.5 = 7.5 and the field of
  // view 50 + 10 * 0.5 = 55.
  EXPECT_NEAR(manager->BlendProgress(), 0.5f, 1e-4f);
  EXPECT_NEAR(CameraPosition().y, 7.5f, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView, 55.0f, 1e-3f);

  // Eleven frames make 1.1 seconds, one frame past the blend, so rounding in the summed times
  // cannot leave it short.
  world.StepFrames(6);
  EXPECT_FLOAT_EQ(manager->BlendProgress(), 1.0f);
  EXPECT_NEAR(CameraPosition().y, 10.0f, 1e-4f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
}

TEST_F(CameraManagerTest, ASwitchDuringABlendStartsFromWhereTheCameraIs) {
  world.Step();
  Select("Run");
  world.StepFrames(3);
  // After 0.3 seconds the eased share is 0.09 * 2.4 = 0.216, so y is about 6.08; the next blend
  // must begin there, not at Run's 10.
  const glm::vec3 before = manager->CurrentView().position;
  Select("Start");
  EXPECT_NEAR(glm::distance(manager->CurrentView().position, before), 0.0f, 1e-4f);
  world.StepFrames(11);
  EXPECT_NEAR(CameraPosition().y, 5.0f, 1e-4f);
}

TEST_F(CameraManagerTest, AZeroBlendCuts) {
  world.Step();
  Select("Plinko");
  EXPECT_FLOAT_EQ(manager->BlendProgress(), 1.0f);
  EXPECT_EQ(manager->CurrentView().position, glm::vec3(100, 20, 90));
}

TEST_F(CameraManagerTest, UnknownCamerasLeaveTheViewAsItIs) {
  world.Step();
  struct Case {
    const char* name;
    const char* warning;  // what the log says
  };
  // The first name has no animator state, the second has a state but no view; both must keep
  // Start's view.
  const Case cases[] = {{"Nowhere", "has no state named 'Nowhere'"}, {"Bare", "the camera state 'Bare' has no view"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.name);
    EXPECT_EQ(manager->CurrentViewData()->name, "Start");
    EXPECT_FLOAT_EQ(manager->BlendProgress(), 1.0f);
    world.Step();
    EXPECT_EQ(CameraPosition(), glm::vec3(100, 5, -10));
    EXPECT_EQ(world.log().Count(Engine::LogSeverity::Warning, c.warning), 1u);
  }
}

TEST_F(CameraManagerTest, AFollowingViewMovesWithItsTarget) {
  Engine::GameObject& runner = world.CreateGameObject("Runner");
  manager->views[2].follow = &runner.transform();
  manager->views[2].position = {0, 3, -6};
  Select("Plinko");
  // The runner moves after the event, so the pose must be taken afresh: (1, 0, 40) + (0, 3, -6) =
  // (1, 3, 34), without the level's 100.
  runner.transform().SetPosition({1, 0, 40});
  world.Step();
  EXPECT_EQ(CameraPosition(), glm::vec3(1, 3, 34));
}

TEST_F(CameraManagerTest, ADisabledManagerIgnoresCameraChanges) {
  manager->SetEnabled(false);
  Select("Run");
  EXPECT_EQ(animator->currentStateName(), "Start");
  manager->SetEnabled(true);
  Select("Run");
  EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(CameraManagerTest, AManagerWithoutAnAnimatorReportsIt) {
  Engine::GameObject& bare = world.CreateGameObject("BareRig");
  bare.AddComponent<CameraManager>();
  EXPECT_EQ(world.log().Count(Engine::LogSeverity::Error, "CameraManager: no Animator on 'BareRig'"), 1u);
  // Both managers exist when the event goes out, so the one without an animator must not stop
  // delivery to the other.
  Select("Run");  // the other rig still follows
  EXPECT_EQ(animator->currentStateName(), "Run");
}

}  // namespace
}  // namespace Zephlark::Game
