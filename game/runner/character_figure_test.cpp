#include "game/runner/character_figure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Zephlark::Game {
namespace {

// The figure under a moving character: the holder is moved frame by frame as the runner would.
class CharacterFigureTest : public ::testing::Test {
 protected:
  Engine::World world;
  Engine::GameObject& character = world.CreateGameObject("Character");
  CharacterFigure* figure = nullptr;
  Engine::Transform* leftLeg = nullptr;

  CharacterFigureTest() {
    world.SetManualFrameTime(1.0f / 60.0f);
    Engine::GameObject& go = world.CreateGameObject("Figure", &character.transform());
    leftLeg = &world.CreateGameObject("LeftLeg", &go.transform()).transform();
    figure = &go.AddComponent<CharacterFigure>();
    figure->leftLeg = leftLeg;
    world.Step();
  }
  // `frames` frames at this velocity (units a second).
  void Move(glm::vec3 velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
      character.transform().SetPosition(character.transform().position() + velocity / 60.0f);
      world.Step();
    }
  }
};

TEST_F(CharacterFigureTest, RunningSwingsTheLegsAndSteeringLeansTheFigureIntoTheTurn) {
  float widestSwing = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Move({0.0f, 0.0f, 6.0f}, 1);
    widestSwing = std::max(widestSwing, std::abs(leftLeg->localEulerAngles().x));
  }
  EXPECT_GT(figure->runAmount(), 0.95f);
  EXPECT_GT(widestSwing, 20.0f) << "the legs turn over";
  // Degrees about z as -180 … 180 (the transform reports 0 … 360).
  auto lean = [&] {
    const float z = figure->transform().localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  };
  Move({3.0f, 0.0f, 6.0f}, 30);  // steering to the right
  const float right = lean();
  EXPECT_GT(std::abs(right), 5.0f);
  Move({-3.0f, 0.0f, 6.0f}, 30);  // and to the left
  EXPECT_LT(right * lean(), 0.0f) << "it leans the other way";
  EXPECT_FALSE(figure->cheering());
}

TEST_F(CharacterFigureTest, AKnockBackSquashesItForAMomentAndStandingStillAfterARunCheers) {
  Move({0.0f, 0.0f, 6.0f}, 30);
  Move({0.0f, 0.0f, -4.0f}, 2);  // thrown back by an obstacle
  EXPECT_GT(figure->squash(), 0.8f);
  EXPECT_LT(figure->transform().localScale().y, 0.8f) << "low";
  EXPECT_GT(figure->transform().localScale().x, 1.15f) << "and wide";
  Move({0.0f, 0.0f, 6.0f}, 30);
  EXPECT_EQ(figure->squash(), 0.0f) << "springs back";

  Move(glm::vec3(0.0f), 20);
  EXPECT_FALSE(figure->cheering()) << "not at the first pause";
  Move(glm::vec3(0.0f), 60);  // the finish: standing still after the run
  EXPECT_TRUE(figure->cheering());
}

TEST_F(CharacterFigureTest, AFigureThatNeverRanDoesNotCheer) {
  Move(glm::vec3(0.0f), 120);
  EXPECT_FALSE(figure->cheering());
  EXPECT_EQ(figure->runAmount(), 0.0f);
}

}  // namespace
}  // namespace Zephlark::Game
