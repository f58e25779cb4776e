// The golden determinism run: a scripted plinko scene stepped twice in fresh worlds must give the
// same positions bit for bit, and the same contact moments in the same order.

#include <cstring>

#include <gtest/gtest.h>

#include "engine/physics/physics_test_support.h"

namespace Engine::Testing {
namespace {

struct RunResult {
  std::vector<glm::vec3> positions;
  std::vector<glm::quat> rotations;
  std::vector<std::string> moments;
};

// Pegs in staggered rows, a floor trigger that catches, and balls dropped in a scripted pattern
// (some added while the run goes, as the spawner does).
RunResult RunPlinko(int frames) {
  RunResult result;
  World world;
  world.SetManualFrameTime(1.0f / 60.0f);  // several frames without a physics step, some with one
  {
    World::BuildScope scope(world);
    for (int row = 0; row < 10; ++row) {
      for (int col = 0; col < 15; ++col) {
        GameObject& peg = world.CreateGameObject("peg");
        peg.transform().SetPosition({col * 1.0f + (row % 2) * 0.5f - 7.0f, row * -1.0f, 0});
        peg.AddComponent<SphereCollider>(0.15f);
        peg.AddComponent<ContactRecorder>(&result.moments);
      }
    }
    GameObject& catcher = world.CreateGameObject("catcher");
    catcher.transform().SetPosition({0, -12, 0});
    catcher.AddComponent<BoxCollider>(glm::vec3(30, 1, 4)).SetIsTrigger(true);
  }
  std::vector<Rigidbody*> balls;
  for (int frame = 0; frame < frames; ++frame) {
    if (frame % 6 == 0 && balls.size() < 60) {
      World::BuildScope scope(world);
      GameObject& ball = world.CreateGameObject("ball");
      const float i = static_cast<float>(balls.size());
      ball.transform().SetPosition({std::fmod(i * 0.37f, 6.0f) - 3.0f, 2.0f, std::fmod(i * 0.11f, 0.2f) - 0.1f});
      ball.AddComponent<SphereCollider>(0.2f).SetBounciness(0.3f);
      auto& rb = ball.AddComponent<Rigidbody>();
      rb.SetVelocity({std::fmod(i * 0.7f, 1.0f) - 0.5f, 0, 0});
      balls.push_back(&rb);
    }
    world.Step();
  }
  for (Rigidbody* rb : balls) {
    result.positions.push_back(rb->transform().position());
    result.rotations.push_back(rb->transform().rotation());
  }
  return result;
}

TEST(PhysicsDeterminism, TheSameScriptedRunGivesTheSameResultBitForBit) {
  const RunResult first = RunPlinko(600);
  const RunResult second = RunPlinko(600);
  ASSERT_EQ(first.positions.size(), 60u);
  ASSERT_EQ(second.positions.size(), first.positions.size());
  EXPECT_EQ(std::memcmp(first.positions.data(), second.positions.data(), first.positions.size() * sizeof(glm::vec3)),
            0);
  EXPECT_EQ(std::memcmp(first.rotations.data(), second.rotations.data(), first.rotations.size() * sizeof(glm::quat)),
            0);
  EXPECT_EQ(first.moments, second.moments);
  // The run did something: balls hit pegs and spread out on the way down.
  EXPECT_GT(first.moments.size(), 40u);
  float minX = 1e9f, maxX = -1e9f;
  for (const glm::vec3& p : first.positions) {
    EXPECT_LT(p.y, 0.0f);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_GT(maxX - minX, 4.0f);
}

}  // namespace
}  // namespace Engine::Testing
