// Contact moments: which pairs count, both sides hear them, exits when contacts end or a collider
// goes away, and changes to the world made from inside the callbacks.

#include "engine/physics/physics_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_test_support.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- which pairs count ----

struct Side {
  bool trigger;
  BodyKind body;
};
// The name becomes the last part of the generated test's name, so it must be unique within the
// suite and hold only letters, digits or underscores.
struct RuleCase {
  const char* name;
  Side a, b;
  const char* expected;  // "none", "Trigger" or "Collision"
};

class ContactRule : public PhysicsFixture, public ::testing::WithParamInterface<RuleCase> {};

// Two unit boxes half a unit apart overlap by 0.5 along x, so each pair touches from the first
// step and only the kinds of collider and body decide whether it counts.
TEST_P(ContactRule, ReachesBothSidesOrNeither) {
  const RuleCase& c = GetParam();
  MakeBox("a", {0, 0, 0}, glm::vec3(1), c.a.trigger, c.a.body);
  MakeBox("b", {0.5f, 0, 0}, glm::vec3(1), c.b.trigger, c.b.body);
  // Three steps rather than one, so that an enter repeated on a later step, or an exit without a
  // separation, would show up in the list below.
  world.StepFrames(3);
  const std::string expected = c.expected;
  if (expected == "none") {
    // The raw journal is checked here, not Moments(), which leaves out the stays: an ignored pair
    // must not report even a stay, and the world must not count it as a contact.
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(physics().ContactCount(), 0u);
  } else {
    // ElementsAre also checks the order: the object made first hears first, and each side is told
    // the name of the other.
    EXPECT_THAT(Moments(), ElementsAre("a." + expected + "Entered(b)", "b." + expected + "Entered(a)"));
  }
}

// BodyKind::None means a collider without a Rigidbody, which makes it static. These six sides
// cover both collider types with each kind of body.
constexpr Side kStaticSolid{false, BodyKind::None}, kStaticTrigger{true, BodyKind::None};
constexpr Side kKinematicSolid{false, BodyKind::Kinematic}, kKinematicTrigger{true, BodyKind::Kinematic};
constexpr Side kDynamicSolid{false, BodyKind::Dynamic}, kDynamicTrigger{true, BodyKind::Dynamic};

// The table states two rules. A pair with a trigger in it counts as soon as either side has a
// body, kinematic or dynamic. A pair of solids counts only when at least one body is dynamic, so a
// kinematic solid against a static or another kinematic solid gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactRule,
    ::testing::Values(RuleCase{"StaticSolidStaticSolid", kStaticSolid, kStaticSolid, "none"},
                      RuleCase{"StaticTriggerStaticSolid", kStaticTrigger, kStaticSolid, "none"},
                      RuleCase{"StaticTriggerStaticTrigger", kStaticTrigger, kStaticTrigger, "none"},
                      RuleCase{"StaticTriggerKinematicSolid", kStaticTrigger, kKinematicSolid, "Trigger"},
                      RuleCase{"StaticTriggerDynamicSolid", kStaticTrigger, kDynamicSolid, "Trigger"},
                      RuleCase{"KinematicTriggerStaticSolid", kKinematicTrigger, kStaticSolid, "Trigger"},
                      RuleCase{"KinematicTriggerKinematicTrigger", kKinematicTrigger, kKinematicTrigger, "Trigger"},
                      RuleCase{"DynamicTriggerStaticTrigger", kDynamicTrigger, kStaticTrigger, "Trigger"},
                      RuleCase{"StaticSolidKinematicSolid", kStaticSolid, kKinematicSolid, "none"},
                      RuleCase{"KinematicSolidKinematicSolid", kKinematicSolid, kKinematicSolid, "none"},
                      RuleCase{"StaticSolidDynamicSolid", kStaticSolid, kDynamicSolid, "Collision"},
                      RuleCase{"KinematicSolidDynamicSolid", kKinematicSolid, kDynamicSolid, "Collision"},
                      RuleCase{"DynamicSolidDynamicSolid", kDynamicSolid, kDynamicSolid, "Collision"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- enter, stay, exit ----

using ContactMoments = PhysicsFixture;

TEST_F(ContactMoments, KinematicBallPassingThroughATriggerEntersStaysAndExitsOnce) {
  MakeBox("zone", {0, 0, 0}, glm::vec3(1), true);
  GameObject& ball = MakeSphere("ball", {-2.25f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
  std::vector<size_t> enteredAt;
  for (int frame = 0; frame < 10; ++frame) {
    world.Step();
    // The ball moves after the step, so step n sees it at x = -2.25 + 0.5n: first inside at n = 3
    // (-0.75), last inside at n = 6 (0.75), and outside again at n = 7 (1.25).
    ball.transform().Translate({0.5f, 0, 0});
  }
  // Overlapping while the centre is within 1 of the box centre: x = -0.75 ... 0.75, four steps.
  EXPECT_THAT(Moments(), ElementsAre("zone.TriggerEntered(ball)", "ball.TriggerEntered(zone)",
                                     "zone.TriggerExited(ball)", "ball.TriggerExited(zone)"));
  // The step that enters reports no stay, so four overlapping steps give one enter and three stays
  // (n = 4, 5 and 6).
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "zone.TriggerStayed(ball)"), 3);
  EXPECT_EQ(physics().ContactCount(), 0u);
}

// The floor's top is at y = 0 and the ball's lowest point starts at 0.5, so it falls half a unit
// before it lands. Both recorded collisions are then compared, since each side gets its own view
// of the same contact.
TEST_F(ContactMoments, ARestingBodyReportsItsCollisionOnceWithContactsAndVelocity) {
  physics().SetGravity({0, -9.81f, 0});
  GameObject& floor = MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& ball = MakeSphere("ball", {0, 1.0f, 0}, 0.5f, false, BodyKind::Dynamic);
  auto& rb = *ball.GetComponent<Rigidbody>();
  rb.SetVelocity({0, -5, 0});
  world.StepFrames(100);  // lands, settles and stays: no flicker of new collisions

  EXPECT_THAT(Moments(), ElementsAre("floor.CollisionEntered(ball)", "ball.CollisionEntered(floor)"));
  // The collision recorded first, at the landing. It describes the other side: what the ball hears
  // names the floor.
  const Collision& onBall = RecorderOf(ball).collisions.at(0);
  EXPECT_EQ(onBall.collider.Get(), floor.GetComponent<Collider>());
  // The floor has no body, so the handle is empty and the transform below is the one of the
  // floor's own object. In the floor's view both come from the ball's body.
  EXPECT_FALSE(onBall.rigidbody);
  EXPECT_EQ(onBall.gameObject.Get(), &floor);
  EXPECT_EQ(onBall.transform.Get(), &floor.transform());
  ASSERT_GE(onBall.contactCount(), 1u);
  EXPECT_NEAR(onBall.GetContact(0).normal.y, 1.0f, 1e-3f);  // pushes the ball up
  EXPECT_NEAR(onBall.GetContact(0).point.y, 0.0f, 0.05f);
  // Relative velocity is the other side's minus the listener's own: 0 - (-5 and a little more from
  // gravity) is above 5 for the ball, and the same number with a minus sign for the floor.
  EXPECT_GT(onBall.relativeVelocity.y, 5.0f);  // the floor rises towards the falling ball

  const Collision& onFloor = RecorderOf(floor).collisions.at(0);
  EXPECT_EQ(onFloor.rigidbody.Get(), &rb);
  EXPECT_EQ(onFloor.transform.Get(), &ball.transform());
  // The normal points towards the listener, so the floor gets the ball's normal turned round.
  EXPECT_NEAR(onFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(onFloor.relativeVelocity.y, -onBall.relativeVelocity.y);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);  // resting on the floor
}

// The parent has a body and a recorder but no collider, and each child has a collider but no body.
// With the parent at the origin the children sit at x = -2 and x = 2, and only the right one
// reaches the zone.
TEST_F(ContactMoments, AColliderOnAChildOfABodyReachesTheChildAndTheBodyObject) {
  Rigidbody* rb = nullptr;
  {
    World::BuildScope scope(world);
    MakeBox("zone", {2, 0, 0}, glm::vec3(1), true);
    GameObject& parent = world.CreateGameObject("parent");
    // The body is dynamic by default, which is enough for the children's colliders to count
    // against a static trigger.
    rb = &parent.AddComponent<Rigidbody>();
    parent.AddComponent<ContactRecorder>(&journal);
    for (auto [name, x] : {std::pair{"left", -2.0f}, std::pair{"right", 2.0f}}) {
      GameObject& child = world.CreateGameObject(name, &parent.transform());
      child.transform().SetLocalPosition({x, 0, 0});
      child.AddComponent<SphereCollider>(0.5f);
      child.AddComponent<ContactRecorder>(&journal);
    }
  }
  world.Step();
  // Only the child that touches is named, and the body's object hears it as well.
  EXPECT_THAT(Moments(),
              ElementsAre("zone.TriggerEntered(right)", "right.TriggerEntered(zone)", "parent.TriggerEntered(zone)"));
  // The child has no body of its own, so its collider belongs to the one on its parent.
  EXPECT_EQ(world.FindGameObject("right")->GetComponent<Collider>()->attachedRigidbody(), rb);
}

// ---- leaving a contact without moving ----

struct LeaveCase {
  const char* name;
  // Ends the contact in one particular way. It may destroy the ball, so the test must not use that
  // reference after the call.
  std::function<void(World&, GameObject& zone, GameObject& ball)> leave;
  bool stepFirst;  // the exits come with the next frame, not at once
  std::vector<std::string> expected;
};

class LeavingContact : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

// Each case starts from the same single contact, ends it without moving anything out of reach, and
// then checks who heard the exit and when.
TEST_P(LeavingContact, DeliversTheExitsSoNothingIsLeftInside) {
  const LeaveCase& c = GetParam();
  GameObject& zone = MakeBox("zone", {0, 0, 0}, glm::vec3(1), true);
  GameObject& ball = MakeSphere("ball", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
  world.Step();
  ASSERT_EQ(physics().ContactCount(), 1u);
  // Drops the enters, so that the expected lists hold exits only.
  journal.clear();

  c.leave(world, zone, ball);
  // Without this step the exits must already have been delivered inside the call to leave.
  if (c.stepFirst) world.Step();
  EXPECT_EQ(Moments(), c.expected);
  EXPECT_EQ(physics().ContactCount(), 0u);
  journal.clear();
  // Two more steps show that no exit arrives late or twice and that the pair does not enter again.
  world.StepFrames(2);
  EXPECT_THAT(Moments(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingContact,
    ::testing::Values(
        LeaveCase{"DisableItsCollider",
                  [](World&, GameObject&, GameObject& ball) { ball.GetComponent<Collider>()->SetEnabled(false); },
                  false,
                  {"zone.TriggerExited(ball)", "ball.TriggerExited(zone)"}},
        LeaveCase{"DisableTheTrigger",
                  [](World&, GameObject& zone, GameObject&) { zone.GetComponent<Collider>()->SetEnabled(false); },
                  false,
                  {"zone.TriggerExited(ball)", "ball.TriggerExited(zone)"}},
        // A deactivated or dying object's own behaviours hear nothing; the other side does.
        LeaveCase{"DeactivateTheObject",
                  [](World&, GameObject&, GameObject& ball) { ball.SetActive(false); },
                  false,
                  {"zone.TriggerExited(ball)"}},
        LeaveCase{"DestroyImmediately",
                  [](World& w, GameObject&, GameObject& ball) { w.DestroyImmediate(&ball); },
                  false,
                  {"zone.TriggerExited(ball)"}},
        LeaveCase{"DestroyAtTheEndOfTheFrame",
                  [](World& w, GameObject&, GameObject& ball) { w.Destroy(&ball); },
                  true,
                  {"zone.TriggerExited(ball)"}},
        // Without its body the ball is static, and a static trigger ignores static colliders.
        LeaveCase{"RemoveTheRigidbody",
                  [](World& w, GameObject&, GameObject& ball) { w.DestroyImmediate(ball.GetComponent<Rigidbody>()); },
                  true,
                  {"zone.TriggerExited(ball)", "ball.TriggerExited(zone)"}},
        LeaveCase{"MoveToALayerThatIgnoresTheZone",
                  [](World& w, GameObject&, GameObject& ball) {
                    // The zone was never given a layer and is on layer 0, so ignoring 0 with 9
                    // parts the two once the ball moves to 9. Both objects stay active, which is
                    // why both hear the exit.
                    w.Service<PhysicsLayers>().IgnoreLayerCollision(0, 9);
                    ball.SetLayer(9);
                  },
                  true,
                  {"zone.TriggerExited(ball)", "ball.TriggerExited(zone)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Deactivating takes the ball out of contacts and queries at once, without a step. Activating it
// again must bring back both, and the contact starts over with a new enter.
TEST_F(ContactMoments, ReactivatingAnObjectPutsItsCollidersBack) {
  MakeBox("zone", {0, 0, 0}, glm::vec3(1), true);
  GameObject& ball = MakeSphere("ball", {0.5f, 0, 0}, 0.5f, false, BodyKind::Kinematic);
  world.Step();
  ball.SetActive(false);
  EXPECT_EQ(physics().ColliderCount(), 1u);
  // The ray drops through the ball's centre line, which is also the zone's side face. Triggers are
  // ignored so that the zone cannot be mistaken for the ball.
  EXPECT_FALSE(physics().Raycast({0.5f, 5, 0}, {0, -1, 0}, 10, LayerMask::AllLayers, QueryTriggerInteraction::Ignore));
  // Removes the first enter and the exit caused by the deactivation.
  journal.clear();

  ball.SetActive(true);
  world.Step();
  EXPECT_THAT(Moments(), ElementsAre("zone.TriggerEntered(ball)", "ball.TriggerEntered(zone)"));
  EXPECT_TRUE(physics().Raycast({0.5f, 5, 0}, {0, -1, 0}, 10, LayerMask::AllLayers, QueryTriggerInteraction::Ignore));
}

// ---- changing the world from inside a moment ----

struct CatchCase {
  const char* name;
  bool immediate;
};

class CatchingABall : public PhysicsFixture, public ::testing::WithParamInterface<CatchCase> {};

// A ball lands in two catchers at once; the first destroys it, the second must never see it.
TEST_P(CatchingABall, TheFirstCatcherDestroysItAndTheSecondNeverSeesIt) {
  // Along x the sack covers -0.5 to 0.5, the catcher 0.1 to 1.1 and the ball -0.1 to 0.7, so the
  // ball touches both in the same step. The two catchers also overlap, but as static triggers they
  // do not count as a pair.
  GameObject& sack = MakeBox("sack", {0, 0, 0}, glm::vec3(1), true);
  MakeBox("catcher", {0.6f, 0, 0}, glm::vec3(1), true);
  MakeSphere("ball", {0.3f, 0, 0}, 0.4f, false, BodyKind::Dynamic);
  int caught = 0;
  RecorderOf(sack).onTriggerEntered = [&](Collider& other) {
    ++caught;
    if (GetParam().immediate) {
      world.DestroyImmediate(&other.gameObject());
    } else {
      // The ball still exists for the rest of this frame, yet the result must be the same as for
      // an immediate destroy: an object waiting to be destroyed gets no further enters.
      world.Destroy(&other.gameObject());
    }
  };
  world.StepFrames(3);
  EXPECT_EQ(caught, 1);
  // The sack heard the enter, so it is owed an exit. The ball is already on its way out and hears
  // neither.
  EXPECT_THAT(Moments(), ElementsAre("sack.TriggerEntered(ball)", "sack.TriggerExited(ball)"));
  EXPECT_EQ(world.FindGameObject("ball"), nullptr);
  EXPECT_EQ(physics().ContactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Destroys, CatchingABall,
                         ::testing::Values(CatchCase{"Immediately", true}, CatchCase{"AtEndOfFrame", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player is seen at x = 0 to 0.4 over the five steps and overlaps the pickup in all of them
// (they touch up to a distance of 1), so only the disabled collider keeps the count at one.
TEST_F(ContactMoments, APickupThatDisablesItsColliderCountsOnce) {
  GameObject& pickup = MakeSphere("pickup", {0, 0, 0}, 0.5f, true);
  GameObject& player = MakeBox("player", {0, 0, 0}, glm::vec3(1), false, BodyKind::Kinematic);
  int pickedUp = 0;
  RecorderOf(pickup).onTriggerEntered = [&](Collider&) {
    ++pickedUp;
    // This runs while the enter is being delivered, between the pickup's turn and the player's.
    pickup.GetComponent<Collider>()->SetEnabled(false);
  };
  for (int i = 0; i < 5; ++i) {
    world.Step();
    player.transform().Translate({0.1f, 0, 0});
  }
  EXPECT_EQ(pickedUp, 1);
  // The player's turn never came, so it hears neither the enter nor the exit.
  EXPECT_THAT(Moments(), ElementsAre("pickup.TriggerEntered(player)", "pickup.TriggerExited(player)"));
}

// Needs a's enter to be delivered before b's, so that b is destroyed while its own is still
// waiting. The spheres overlap each other too, but kinematic solids do not pair up.
TEST_F(ContactMoments, CollidersAddedOrDestroyedDuringDeliveryAreSafe) {
  GameObject& zone = MakeBox("zone", {0, 0, 0}, glm::vec3(1), true);
  MakeSphere("a", {0.2f, 0, 0}, 0.3f, false, BodyKind::Kinematic);
  MakeSphere("b", {-0.2f, 0, 0}, 0.3f, false, BodyKind::Kinematic);
  RecorderOf(zone).onTriggerEntered = [&](Collider& other) {
    if (other.name() == "a") {
      world.DestroyImmediate(world.FindGameObject("b"));  // b's enter is still in the buffer
      // A collider made during delivery is not part of this step's contacts. It enters at the next
      // step, as the last check shows.
      MakeSphere("c", {0, 0, 0}, 0.3f, false, BodyKind::Kinematic);
    }
  };
  world.Step();
  // b had not entered when it was destroyed: its buffered enter is dropped and no exit names it.
  EXPECT_THAT(Moments(), ElementsAre("zone.TriggerEntered(a)", "a.TriggerEntered(zone)"));
  journal.clear();
  world.Step();
  EXPECT_THAT(Moments(), ElementsAre("zone.TriggerEntered(c)", "c.TriggerEntered(zone)"));
}

TEST_F(ContactMoments, AnExceptionInAMomentIsLoggedAndTheOtherSideStillHearsIt) {
  GameObject& zone = MakeBox("zone", {0, 0, 0}, glm::vec3(1), true);
  MakeSphere("ball", {0, 0, 0}, 0.5f, false, BodyKind::Kinematic);
  // The recorder writes its journal line before it calls this, so the zone's enter is listed
  // although the handler throws.
  RecorderOf(zone).onTriggerEntered = [](Collider&) { throw std::runtime_error("boom"); };
  world.Step();
  EXPECT_THAT(Moments(), ElementsAre("zone.TriggerEntered(ball)", "ball.TriggerEntered(zone)"));
  // The logged text names the behaviour, the moment, the object and the exception's message. The
  // exception itself does not leave Step.
  EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "ContactRecorder.OnTriggerEntered on 'zone': boom"));
}

TEST_F(ContactMoments, DisabledBehavioursHearNothing) {
  GameObject& zone = MakeBox("zone", {0, 0, 0}, glm::vec3(1), true);
  MakeSphere("ball", {0, 0, 0}, 0.5f, false, BodyKind::Kinematic);
  // Only the recorder is switched off. The zone's collider stays enabled, so the contact still
  // forms and the ball hears it.
  RecorderOf(zone).SetEnabled(false);
  world.Step();
  EXPECT_THAT(Moments(), ElementsAre("ball.TriggerEntered(zone)"));
}

// ---- layers ----

TEST_F(ContactMoments, TheLayerMatrixDecidesAndALayerChangeTakesEffectAtTheNextStep) {
  world.Service<PhysicsLayers>().IgnoreLayerCollision(8, 9);
  GameObject& zone = MakeBox("zone", {0, 0, 0}, glm::vec3(1), true);
  zone.SetLayer(8);
  GameObject& ball = MakeSphere("ball", {0, 0, 0}, 0.5f, false, BodyKind::Kinematic);
  ball.SetLayer(9);
  world.StepFrames(2);
  EXPECT_THAT(journal, IsEmpty());

  // Layer 10 is not ignored with 8, so the same overlap starts to count without anything having
  // moved.
  ball.SetLayer(10);
  world.Step();
  EXPECT_THAT(Moments(), ElementsAre("zone.TriggerEntered(ball)", "ball.TriggerEntered(zone)"));
  journal.clear();

  // Passing false lets the two layers collide again. The ball is on layer 10 by now, so only the
  // next line, which ignores 8 with 10, changes its contact.
  world.Service<PhysicsLayers>().IgnoreLayerCollision(8, 9, false);
  world.Service<PhysicsLayers>().IgnoreLayerCollision(8, 10);
  world.Step();
  EXPECT_THAT(Moments(), ElementsAre("zone.TriggerExited(ball)", "ball.TriggerExited(zone)"));
}

// Here the static side changes its layer, whereas the test above changes that of the kinematic
// ball.
TEST_F(ContactMoments, AStaticCollidersLayerChangeTakesEffectAtTheNextStepEvenWhenAQueryCameFirst) {
  world.Service<PhysicsLayers>().IgnoreLayerCollision(8, 9);
  GameObject& zone = MakeBox("zone", {0, 0, 0}, glm::vec3(1), true);
  zone.SetLayer(8);
  GameObject& ball = MakeSphere("ball", {0, 0, 0}, 0.5f, false, BodyKind::Kinematic);
  ball.SetLayer(9);
  world.StepFrames(2);
  EXPECT_THAT(journal, IsEmpty());

  // The zone itself changes layer and a query runs before the step.
  zone.SetLayer(10);
  // The result is not used. The query only has to run between the layer change and the step, which
  // must still find the new pair.
  physics().Raycast({0, 5, 0}, {0, -1, 0});
  world.Step();
  EXPECT_THAT(Moments(), ElementsAre("zone.TriggerEntered(ball)", "ball.TriggerEntered(zone)"));
  journal.clear();

  zone.SetLayer(8);
  world.Step();
  EXPECT_THAT(Moments(), ElementsAre("zone.TriggerExited(ball)", "ball.TriggerExited(zone)"));
}

TEST_F(ContactMoments, TurningASolidIntoATriggerSwitchesTheKindOfContact) {
  GameObject& wall = MakeBox("wall", {0, 0, 0}, glm::vec3(1));
  GameObject& ball = MakeSphere("ball", {0.8f, 0, 0}, 0.5f, false, BodyKind::Dynamic);
  // The ball overlaps the wall by 0.2 (0.5 + 0.5 - 0.8) and would be pushed out of it if it were
  // free to move.
  ball.GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeAll;  // stays where it overlaps
  world.StepFrames(2);
  EXPECT_THAT(Moments(), ElementsAre("wall.CollisionEntered(ball)", "ball.CollisionEntered(wall)"));
  journal.clear();
  // The overlap never ends, so the switch is heard as new trigger enters alone, with no collision
  // exit before them.
  wall.GetComponent<Collider>()->SetIsTrigger(true);
  world.StepFrames(2);
  EXPECT_THAT(Moments(), ElementsAre("wall.TriggerEntered(ball)", "ball.TriggerEntered(wall)"));
  EXPECT_FLOAT_EQ(ball.transform().position().x, 0.8f);
}

}  // namespace
}  // namespace Engine::Testing
