#include "game/runner/transform_horizontal_tilt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/world.h"

namespace Zephlark::Game {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// An object that the test moves by `velocity` every frame, before the tilt reads it.
class Mover : public Engine::Behaviour {
 public:
  glm::vec3 velocity{0.0f};
  Mover() { SetFrameMoments(Engine::FrameMoment::Frame); }
  void OnFrame() override { transform().Translate(velocity * world().time().deltaTime()); }
};

struct TiltRig {
  Engine::World world;
  Mover* mover = nullptr;
  TransformHorizontalTilt* tilt = nullptr;

  TiltRig() {
    world.SetManualFrameTime(Frame);
    Engine::GameObject& go = world.CreateGameObject("Visual");
    mover = &go.AddComponent<Mover>();  // before the tilt, so it moves first every frame
    tilt = &go.AddComponent<TransformHorizontalTilt>();
  }
  // The yaw the object shows, from its forward axis.
  float ShownYaw() const {
    const glm::vec3 f = tilt->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

TEST(TransformHorizontalTiltTest, LeansTowardsTheSidewaysMoveUpToMaxTilt) {
  struct Case {
    glm::vec3 velocity;
    float targetAngle;
  };
  // Running at 5 while moving sideways at 5 is a 45 degree turn, shown as 30.
  const Case cases[] = {{{0.0f, 0.0f, 5.0f}, 0.0f},
                        {{5.0f, 0.0f, 5.0f}, 30.0f},
                        {{-5.0f, 0.0f, 5.0f}, -30.0f},
                        {{1.0f, 0.0f, 5.0f}, glm::degrees(std::atan(0.2f))},
                        {{0.0f, 0.0f, 0.3f}, 0.0f}};  // too slow to count as a move: straight on
  for (const Case& c : cases) {
    TiltRig rig;
    rig.mover->velocity = c.velocity;
    rig.world.StepFrames(300);
    EXPECT_NEAR(rig.tilt->targetAngle(), c.targetAngle, 1e-3f) << c.velocity.x;
    EXPECT_NEAR(rig.tilt->angle(), c.targetAngle, 1e-2f) << c.velocity.x;
    EXPECT_NEAR(rig.ShownYaw(), c.targetAngle, 1e-2f) << c.velocity.x;
  }
  EXPECT_NEAR(TransformHorizontalTilt::SignedAngleFromForward({1.0f, 0.0f, 1.0f}), 45.0f, 1e-3f);
}

TEST(TransformHorizontalTiltTest, TheShownAngleEasesAtItsApproachRate) {
  TiltRig rig;
  rig.mover->velocity = {5.0f, 0.0f, 5.0f};
  rig.world.Step();
  // One frame: 4 per second × 1/60 s of the way to 30.
  EXPECT_NEAR(rig.tilt->angle(), 30.0f * 4.0f * Frame, 1e-4f);
  rig.world.Step();
  EXPECT_NEAR(rig.tilt->angle(), 30.0f * (1.0f - std::pow(1.0f - 4.0f * Frame, 2.0f)), 1e-4f);
}

TEST(TransformHorizontalTiltTest, AShortTurnIsHeldForTheMinimumDurationThenReturnsToStraight) {
  TiltRig rig;
  rig.tilt->minTilt = 10.0f;
  rig.tilt->minTiltDuration = 0.5f;
  rig.world.StepFrames(10);  // straight on
  const float startedAt = rig.world.time().time() + Frame;
  rig.mover->velocity = {5.0f * std::tan(glm::radians(20.0f)), 0.0f, 5.0f};
  rig.world.StepFrames(12);  // 0.2 s of a 20 degree turn
  const float shownAtTurnEnd = rig.tilt->angle();
  ASSERT_GT(shownAtTurnEnd, 2.0f);
  rig.mover->velocity = {0.0f, 0.0f, 5.0f};

  std::vector<float> shown;
  std::vector<float> times;
  for (int frame = 0; frame < 60; ++frame) {
    rig.world.Step();
    shown.push_back(rig.tilt->angle());
    times.push_back(rig.world.time().time());
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    if (times[i] - startedAt <= 0.5f - 1e-4f) {
      EXPECT_FLOAT_EQ(shown[i], shownAtTurnEnd) << "held at " << times[i] - startedAt << " s";
    } else if (times[i] - startedAt > 0.5f + 1e-4f) {
      EXPECT_LT(shown[i], i > 0 ? shown[i - 1] : shownAtTurnEnd) << "returning at " << times[i] - startedAt << " s";
    }
  }
  EXPECT_FALSE(rig.tilt->tilted());
}

}  // namespace
}  // namespace Zephlark::Game
