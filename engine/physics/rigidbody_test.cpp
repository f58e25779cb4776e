// Rigid bodies: gravity, velocity, forces, drag, constraints, kinematic moves and the pose that
// goes back to the transform.

#include "engine/physics/rigidbody.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_test_support.h"

namespace Engine::Testing {
namespace {

class RigidbodyTest : public PhysicsFixture {
 protected:
  // The result of GetComponent is dereferenced unchecked, so the kind must be one that gives the
  // sphere a Rigidbody.
  Rigidbody& Ball(const glm::vec3& position, BodyKind kind = BodyKind::Dynamic) {
    return *MakeSphere("ball", position, 0.5f, false, kind).GetComponent<Rigidbody>();
  }
};

// With a step of 0.02 s each step adds -0.1962 m/s, which makes -9.81 after 50. The summed fall is
// about 5.003 m, where the continuous g t^2 / 2 would give 4.905, so the tolerance also pins the
// order of integration.
TEST_F(RigidbodyTest, GravityAcceleratesAFreeBodyStepByStep) {
  physics().SetGravity({0, -9.81f, 0});
  Rigidbody& rb = Ball({0, 100, 0});
  world.StepFrames(50);  // one second
  EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
  // Velocity first, then position, each step: the fall is g dt^2 (1 + 2 + ... + 50).
  EXPECT_NEAR(rb.transform().position().y, 100.0f - 9.81f * 0.0004f * 1275.0f, 1e-3f);
  EXPECT_EQ(rb.transform().position().x, 0.0f);
}

TEST_F(RigidbodyTest, WithoutGravityAVelocityCarriesTheBodyAtAnEvenPace) {
  physics().SetGravity({0, -9.81f, 0});
  Rigidbody& rb = Ball({0, 0, 0});
  // The world's gravity stays on, so this flag alone has to hold y at 0 below.
  rb.useGravity = false;
  rb.SetVelocity({0, 0, 10});
  world.StepFrames(25);
  // 25 steps of 0.02 s at 10 m/s.
  EXPECT_NEAR(rb.transform().position().z, 5.0f, 1e-4f);
  EXPECT_NEAR(rb.transform().position().y, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(rb.velocity().z, 10.0f);
}

// One row of the table below; the name becomes the suffix of the test's name, so it has to be
// unique and alphanumeric.
struct ForceCase {
  const char* name;
  ForceMode mode;
  float amount;
};
class Forces : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// Each of these changes the velocity of a 2 kg body by 1 m/s over one step.
TEST_P(Forces, ChangeTheVelocityByTheirRule) {
  Rigidbody& rb = Ball({0, 0, 0});
  // Has to come before AddForce, which reads the mass at once for Acceleration and Impulse; with
  // the default mass of 1 the impulse would give 2 m/s.
  rb.mass = 2.0f;
  rb.AddForce({GetParam().amount, 0, 0}, GetParam().mode);
  world.Step();
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
  // A force still stored after its step would take the velocity on to 2 here.
  world.Step();
  EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f) << "a force lasts one step";
}

// The amounts for 2 kg and a 0.02 s step: 100 * 0.02 / 2, 50 * 0.02, 2 / 2 and 1 each come to 1
// m/s.
INSTANTIATE_TEST_SUITE_P(Modes, Forces,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 100.0f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 50.0f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, DragTakesItsShareOfTheVelocityEachStep) {
  Rigidbody& rb = Ball({0, 0, 0});
  rb.drag = 5.0f;  // 10 % a step
  rb.SetVelocity({10, 0, 0});
  world.Step();
  EXPECT_NEAR(rb.velocity().x, 9.0f, 1e-4f);
  // The share is taken from what is left, so the second step removes 0.9 and not 1.
  world.Step();
  EXPECT_NEAR(rb.velocity().x, 8.1f, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxesHoldAgainstGravityAndVelocity) {
  physics().SetGravity({0, -9.81f, 0});
  Rigidbody& rb = Ball({0, 3, 0});
  // Leaves x and z free, so the same run shows that a frozen axis does not hold up the others: x
  // still covers 10 steps of 0.02 m.
  rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  rb.SetVelocity({1, 5, 0});
  rb.SetAngularVelocity({0, 3, 0});
  world.StepFrames(10);
  EXPECT_FLOAT_EQ(rb.transform().position().y, 3.0f);
  EXPECT_NEAR(rb.transform().position().x, 0.2f, 1e-5f);
  EXPECT_EQ(rb.transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(RigidbodyTest, AKinematicBodyStaysWhereItsTransformPutsIt) {
  physics().SetGravity({0, -9.81f, 0});
  Rigidbody& rb = Ball({0, 5, 0}, BodyKind::Kinematic);
  // Neither this velocity nor the force may move the body: AddForce returns early for a kinematic
  // one, and its pose comes from the transform.
  rb.SetVelocity({0, 0, 10});
  rb.AddForce({0, 100, 0});
  world.StepFrames(10);
  EXPECT_EQ(rb.transform().position(), glm::vec3(0, 5, 0));
  rb.transform().SetPosition({3, 5, 0});
  world.Step();
  EXPECT_EQ(rb.transform().position(), glm::vec3(3, 5, 0));
  EXPECT_EQ(rb.velocity(), glm::vec3(0)) << "moving the transform is a jump, not a motion";
}

// The pusher's face starts at x = 0.5 and the ball's near side at 0.7, so they meet after two
// steps of 0.1. The face ends at 1.5, which puts the ball's centre at 2.0 or beyond; the check at
// 1.95 leaves 0.05 for contact penetration.
TEST_F(RigidbodyTest, MovePositionCarriesAKinematicBodyAndPushesWhatIsInTheWay) {
  Rigidbody& pusher = *MakeBox("pusher", {0, 0, 0}, glm::vec3(1), false, BodyKind::Kinematic).GetComponent<Rigidbody>();
  Rigidbody& ball = *MakeSphere("target", {1.2f, 0, 0}, 0.5f, false, BodyKind::Dynamic).GetComponent<Rigidbody>();
  for (int i = 1; i <= 10; ++i) {
    pusher.MovePosition({0.1f * i, 0, 0});
    world.Step();
  }
  EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(pusher.velocity().x, 5.0f, 1e-3f);  // 0.1 per 0.02 s step
  EXPECT_GT(ball.transform().position().x, 1.95f) << "pushed ahead of the pusher's face";
  EXPECT_GT(ball.velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformPlacesItThereAndKeepsItsVelocity) {
  Rigidbody& rb = Ball({0, 0, 0});
  rb.SetVelocity({1, 0, 0});
  world.StepFrames(5);
  // The jump replaces the position only; the step after it still adds 1 m/s * 0.02 s, hence 10.02.
  // MovePosition below gives -9.98 in the same way.
  rb.transform().SetPosition({10, 0, 0});
  world.Step();
  EXPECT_NEAR(rb.transform().position().x, 10.02f, 1e-5f);
  rb.MovePosition({-10, 0, 0});
  world.Step();
  EXPECT_NEAR(rb.transform().position().x, -9.98f, 1e-5f);
}

TEST_F(RigidbodyTest, TheBodyOfAChildKeepsItsParentsFrame) {
  GameObject& parent = world.CreateGameObject("parent");
  parent.transform().SetPosition({5, 0, 0});
  parent.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  GameObject* child = nullptr;
  {
    World::BuildScope scope(world);
    child = &world.CreateGameObject("child", &parent.transform());
    child->transform().SetLocalPosition({0, 0, 1});
    child->AddComponent<SphereCollider>(0.5f);
    child->AddComponent<Rigidbody>().SetVelocity({0, 0, 10});
  }
  // Local (0, 0, 1) under a parent turned a quarter about y is world (6, 0, 0); the velocity is in
  // world space, so 0.1 s later the child is 1 further along world z, and the parent has not moved.
  EXPECT_NEAR(child->transform().position().x, 6.0f, 1e-5f);
  world.StepFrames(5);
  // A velocity read in the parent's frame would have gone along world x instead and ended at 7.
  EXPECT_NEAR(child->transform().position().x, 6.0f, 1e-4f);
  EXPECT_NEAR(child->transform().position().z, 1.0f, 1e-4f);
  // The child's world pose has to be turned into a local one when written back, without touching
  // the parent.
  EXPECT_EQ(parent.transform().position(), glm::vec3(5, 0, 0));
}

TEST_F(RigidbodyTest, AddingAndRemovingABodyChangesWhatItsCollidersDo) {
  physics().SetGravity({0, -9.81f, 0});
  GameObject& crate = MakeBox("crate", {0, 10, 0});
  world.StepFrames(5);
  EXPECT_EQ(crate.transform().position().y, 10.0f);
  // Without a Rigidbody the crate is static, so gravity leaves it at exactly 10.
  EXPECT_EQ(crate.GetComponent<Collider>()->attachedRigidbody(), nullptr);

  Rigidbody& rb = crate.AddComponent<Rigidbody>();
  EXPECT_EQ(crate.GetComponent<Collider>()->attachedRigidbody(), &rb);
  world.StepFrames(5);
  const float fallen = crate.transform().position().y;
  EXPECT_LT(fallen, 10.0f);

  // The reference rb dangles from here on, so the checks below go through the crate and the
  // physics world.
  world.DestroyImmediate(&rb);
  world.StepFrames(5);
  // An exact comparison, because a collider that is static again must not move at all.
  EXPECT_EQ(crate.transform().position().y, fallen);
  EXPECT_EQ(physics().BodyCount(), 0u);
}

// A ball made after others were thrown and went away runs on their records and Bullet objects: it
// must fall, bounce and come to rest exactly as the first ball of a fresh world does.
TEST(BodyReuse, ABallMadeAfterOthersWentAwayMovesAsTheFirstOfAFreshWorld) {
  auto drop = [](bool throwFirst) {
    World w;
    w.SetManualFrameTime(0.02f);
    w.Service<PhysicsWorld>().SetGravity({0, -9.81f, 0});
    auto make = [&](const glm::vec3& position, float radius, const glm::vec3& velocity) -> GameObject& {
      World::BuildScope scope(w);
      GameObject& go = w.CreateGameObject("ball");
      go.transform().SetPosition(position);
      go.AddComponent<SphereCollider>(radius).SetBounciness(0.4f);
      go.AddComponent<Rigidbody>().SetVelocity(velocity);
      return go;
    };
    {
      World::BuildScope scope(w);
      w.CreateGameObject("floor").AddComponent<BoxCollider>(glm::vec3(20, 1, 20));
    }
    if (throwFirst) {
      GameObject& a = make({1, 4, 0}, 0.8f, {3, 5, -2});
      GameObject& b = make({-1, 3, 0}, 0.3f, {0, 0, 4});
      w.StepFrames(40);
      w.DestroyImmediate(&b);
      w.DestroyImmediate(&a);
      w.StepFrames(1);
    }
    GameObject& ball = make({0, 3, 0}, 0.5f, {0.5f, 0, 0});
    std::vector<glm::vec3> path;
    for (int i = 0; i < 120; ++i) {
      w.Step();
      path.push_back(ball.transform().position());
    }
    return path;
  };
  const std::vector<glm::vec3> fresh = drop(false);
  const std::vector<glm::vec3> again = drop(true);
  ASSERT_EQ(fresh.size(), again.size());
  for (size_t i = 0; i < fresh.size(); ++i) {
    ASSERT_EQ(fresh[i], again[i]) << "step " << i;
  }
  EXPECT_NEAR(fresh.back().y, 1.0f, 0.05f);  // it came to rest on the floor (top at 0.5)
}

// A ball dropped onto each kind of collider below it: where it ends after a second and a half.
struct LandingCase {
  const char* name;
  bool sphere;   // a peg-like sphere instead of a wide box
  bool trigger;  // only reports: the ball falls through
  float restY;   // where the ball's centre ends
};

class Landing : public RigidbodyTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, BallsRestOnSolidsAtTheirSurfaceAndFallThroughTriggers) {
  const LandingCase& c = GetParam();
  physics().SetGravity({0, -9.81f, 0});
  if (c.sphere) {
    MakeSphere("under", {0, -0.5f, 0}, 0.5f, c.trigger);
  } else {
    MakeBox("under", {0, -0.5f, 0}, {4, 1, 4}, c.trigger);
  }
  Rigidbody& rb = Ball({0, 1.5f, 0});
  rb.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
  world.StepFrames(75);
  EXPECT_NEAR(rb.transform().position().y, c.restY, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Landing,
                         ::testing::Values(LandingCase{"OnABox", false, false, 0.5f},
                                           LandingCase{"OnTopOfASphere", true, false, 0.5f},
                                           // 75 steps of free fall from 1.5: 1.5 - 9.81 * 0.02^2 * 75 * 76 / 2
                                           LandingCase{"ThroughATriggerBox", false, true, -9.683f},
                                           LandingCase{"ThroughATriggerSphere", true, true, -9.683f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two balls in one heap sleep together and wake together: touching the top one wakes the one
// under it too, and the heap is solved again (the lower ball does not sink into the floor).
TEST_F(RigidbodyTest, AHeapSleepsAndWakesAsOne) {
  physics().SetGravity({0, -9.81f, 0});
  MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody& low = Ball({0, 0.5f, 0});
  Rigidbody& high = Ball({0, 1.5f, 0});
  for (Rigidbody* rb : {&low, &high}) {
    rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;
  }
  world.StepFrames(200);
  ASSERT_TRUE(low.IsSleeping());
  ASSERT_TRUE(high.IsSleeping());
  high.SetVelocity({0, -2, 0});
  world.Step();
  EXPECT_FALSE(low.IsSleeping());
  EXPECT_FALSE(high.IsSleeping());
  world.StepFrames(50);
  EXPECT_NEAR(low.transform().position().y, 0.5f, 0.01f);
  EXPECT_NEAR(high.transform().position().y, 1.5f, 0.02f);
}

TEST_F(RigidbodyTest, ABodyAtRestSleepsAndWakesWhenTouched) {
  physics().SetGravity({0, -9.81f, 0});
  MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
  // The floor's top is at y = 0 and the ball's radius is 0.5, so it starts in contact and has the
  // 200 steps, 4 seconds, to fall asleep.
  Rigidbody& rb = Ball({0, 0.5f, 0});
  world.StepFrames(200);
  EXPECT_TRUE(rb.IsSleeping());
  // Setting the velocity is what wakes the body, with no separate call to WakeUp.
  rb.SetVelocity({0, 3, 0});
  world.Step();
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_GT(rb.transform().position().y, 0.5f);
}

TEST_F(RigidbodyTest, ASleepingBodyFallsWhenTheFloorGoesAway) {
  physics().SetGravity({0, -9.81f, 0});
  GameObject& floor = MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody& rb = Ball({0, 0.5f, 0});
  world.StepFrames(200);
  // Stops the test here if the ball is awake, since its fall would then say nothing about waking.
  ASSERT_TRUE(rb.IsSleeping());
  // Nothing is called on the ball itself, so the wake-up has to come from losing its support.
  floor.SetActive(false);
  // Half a second of free fall is about 1.28 m, well over the 0.5 m needed to bring the centre
  // below 0.
  world.StepFrames(25);
  EXPECT_LT(rb.transform().position().y, 0.0f);
}

}  // namespace
}  // namespace Engine::Testing
