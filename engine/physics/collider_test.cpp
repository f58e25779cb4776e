// Colliders: world bounds, scaling, negative sizes and the body a collider moves with.

#include "engine/physics/collider.h"

#include <tuple>

#include <gtest/gtest.h>

#include "engine/physics/physics_test_support.h"

namespace Engine::Testing {
namespace {

using ColliderTest = PhysicsFixture;

// Compares with a small tolerance, because turned positions carry floating-point rounding.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(ColliderTest, BoundsCoverTheTurnedAndScaledShape) {
  GameObject& go = MakeBox("box", {1, 2, 3}, {2, 1, 1});
  go.transform().SetLocalScale({1, 2, 1});
  go.GetComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
  go.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  // Size (2, 2, 1) after scaling; a quarter turn about z swaps x and y; the centre offset turns too.
  const Bounds b = go.GetComponent<Collider>()->bounds();
  // The offset (0, 0.5, 0) is scaled to (0, 1, 0), the quarter turn makes it (-1, 0, 0), and
  // adding the position (1, 2, 3) gives (0, 2, 3).
  ExpectVec(b.center, {0, 2, 3});
  ExpectVec(b.extents, {1, 1, 0.5f});

  GameObject& ball = MakeSphere("ball", {0, 0, 0}, 0.5f);
  ball.transform().SetLocalScale({1, 3, 2});
  ExpectVec(ball.GetComponent<Collider>()->bounds().extents, {1.5f, 1.5f, 1.5f});
}

TEST_F(ColliderTest, NegativeSizesAreUsedAsPositiveWithOneWarning) {
  GameObject& go = MakeBox("flipped", {0, 0, 5}, {-2, 2, -2});
  GameObject& ball = MakeSphere("mirrored", {0, 0, 10}, -1.0f);
  // The ball now has both a negative radius and a negative scale, which must still add up to a
  // single warning.
  ball.transform().SetLocalScale({-1, 1, 1});
  // Repeated steps and ray casts read the shapes again and again, so a warning given on each read
  // would show in the counts below.
  for (int i = 0; i < 3; ++i) {
    world.Step();
    // The box is centred at z = 5 with a depth of 2 once the sign is dropped, so its near face is
    // at z = 4.
    EXPECT_FLOAT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.0f);
    // The ball is centred at z = 10 with radius 1, so a ray coming down from z = 20 meets it at z
    // = 11.
    EXPECT_FLOAT_EQ(physics().Raycast({0, 0, 20}, {0, 0, -1})->distance, 9.0f);
  }
  ExpectVec(go.GetComponent<Collider>()->bounds().extents, {1, 1, 1});
  EXPECT_EQ(world.log().Count(LogSeverity::Warning, "BoxCollider on 'flipped' has a negative size"), 1u);
  EXPECT_EQ(world.log().Count(LogSeverity::Warning, "SphereCollider on 'mirrored' has a negative size"), 1u);
}

TEST_F(ColliderTest, AColliderUsesTheNearestEnabledBodyAbove) {
  // These pointers carry the components out of the block, since the build scope has to close
  // before the checks run.
  Rigidbody* outerPtr = nullptr;
  Rigidbody* innerPtr = nullptr;
  Collider* collider = nullptr;
  {
    World::BuildScope scope(world);
    GameObject& root = world.CreateGameObject("root");
    Rigidbody& outer = root.AddComponent<Rigidbody>();
    GameObject& mid = world.CreateGameObject("mid", &root.transform());
    Rigidbody& inner = mid.AddComponent<Rigidbody>();
    GameObject& leaf = world.CreateGameObject("leaf", &mid.transform());
    collider = &leaf.AddComponent<SphereCollider>();
    outerPtr = &outer;
    innerPtr = &inner;
  }
  Rigidbody& outer = *outerPtr;
  Rigidbody& inner = *innerPtr;
  Collider& c = *collider;

  // The leaf has no body of its own, so the search goes up and meets the one on mid before the one
  // on root.
  EXPECT_EQ(c.attachedRigidbody(), &inner);
  // No step runs between these changes and checks: the body is looked up anew on each call, so a
  // disabled one is passed over at once.
  inner.SetEnabled(false);
  EXPECT_EQ(c.attachedRigidbody(), &outer);
  outer.SetEnabled(false);
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
}

TEST_F(ColliderTest, MovingAnObjectBetweenBodiesMovesItsCollidersAlong) {
  Rigidbody* cartA = nullptr;
  Rigidbody* cartB = nullptr;
  GameObject* mid = nullptr;
  {
    World::BuildScope scope(world);
    // Each tuple holds the address of a cart pointer, which the loop fills in through body.
    for (auto [name, x, body] : {std::tuple{"a", 0.0f, &cartA}, std::tuple{"b", 10.0f, &cartB}}) {
      GameObject& cart = world.CreateGameObject(name);
      cart.transform().SetPosition({x, 0, 0});
      *body = &cart.AddComponent<Rigidbody>();
      (*body)->isKinematic = true;
    }
    mid = &world.CreateGameObject("mid", &cartA->transform());
    GameObject& leaf = world.CreateGameObject("leaf", &mid->transform());
    leaf.AddComponent<SphereCollider>(0.5f);
  }
  world.Step();
  // Neither mid nor leaf is given an offset, so the ball sits on cart a at x = 0, in the ray's
  // path.
  EXPECT_EQ(physics().Raycast({0, 5, 0}, {0, -1, 0})->rigidbody.Get(), cartA);

  // The collider's own parent stays the same; the object between it and the body moves.
  mid->transform().SetParent(&cartB->transform(), false);
  world.Step();
  // SetParent was called with false, so mid keeps its local offset of zero instead of its world
  // position. The ball therefore leaves x = 0 and turns up at cart b, x = 10.
  EXPECT_FALSE(physics().Raycast({0, 5, 0}, {0, -1, 0}));
  auto hit = physics().Raycast({10, 5, 0}, {0, -1, 0});
  // Stops the test here on a miss, before the lines below read through the empty result.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody.Get(), cartB);
  // The ray starts at y = 5 and the top of the ball is at y = 0.5.
  EXPECT_FLOAT_EQ(hit->distance, 4.5f);
}

}  // namespace
}  // namespace Engine::Testing
