/*
 * Checks snapshot tweens by stepping a world's clock by hand and reading the pose after a known
 * number of frames. The first fixture supplies the box, and its tests go from builder and config
 * through Build and Play to the stepped frames. The second fixture adds a TwoWayTweener, whose
 * requests start moving without a separate Play, and records their callbacks in a journal. The
 * last test applies BaseTweenSettings to a plain float in a world of its own.
 */
#include "framework/utility/snapshot_tween_builder.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/orlimo_exception.h"
#include "framework/utility/base_tween_settings.h"
#include "framework/utility/snapshot_extensions.h"
#include "framework/utility/two_way_tweener.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;

const glm::quat Identity{1, 0, 0, 0};
const glm::quat HalfTurnY = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
const glm::quat QuarterTurnY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
// The angle of the turn from a to b is twice the arc cosine of their dot product. The absolute
// value is needed because q and -q are the same rotation, and the cap at 1 because rounding could
// push the dot just above it, where acos gives NaN. Identity and QuarterTurnY: dot 0.7071, acos 45
// degrees, doubled 90.
float DegreesBetween(glm::quat a, glm::quat b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// A box under a moved parent, so a local-space tween and a world-space one end in different places.
class SnapshotTweenTest : public ::testing::Test {
 protected:
  SnapshotTweenTest() {
    // Sixty steps make one second, so the frame counts below follow from the durations: 0.5 s is
    // 30 frames.
    world.SetManualFrameTime(1.0f / 60.0f);
    parent.SetPosition({100, 0, 0});
    // With false the box keeps its local pose under the new parent: local x stays 0 while world x
    // becomes 100.
    box.SetParent(&parent, false);
  }
  Engine::World world;
  // Both transforms belong to objects of the world, so world must be declared, and thus
  // constructed, before these references.
  Engine::Transform& parent = world.CreateGameObject("parent").transform();
  Engine::Transform& box = world.CreateGameObject("box").transform();
  const Snapshot target{{10, 0, 0}, QuarterTurnY, {3, 3, 3}};
};

TEST_F(SnapshotTweenTest, DefaultConfigMovesEveryPartLocallyAndLinearlyOverOneSecond) {
  const SnapshotTweenConfig config;
  EXPECT_EQ(config.Duration, 1.0f);
  EXPECT_EQ(config.PositionSpace, Space::Self);
  EXPECT_EQ(config.RotationSpace, Space::Self);
  EXPECT_EQ(config.PositionEase, Engine::Ease::Linear);
  EXPECT_FALSE(config.PositionSnapping);

  Engine::Sequence sequence = SnapshotExtensions::DOOrient(box, target).Build();
  sequence.Play();
  // Half of the one second, so linear easing gives the midpoints: x from 0 to 10 is 5, scale from
  // 1 to 3 is 2, and the quarter turn has reached 45 degrees.
  world.StepFrames(30);
  ExpectVecNear(box.localPosition(), {5, 0, 0});
  ExpectVecNear(box.localScale(), {2, 2, 2});
  EXPECT_NEAR(DegreesBetween(box.localRotation(), Identity), 45.0f, 0.01f);
  world.StepFrames(30);
  EXPECT_FALSE(sequence.IsActive());
  ExpectVecNear(box.localPosition(), target.Position);
  ExpectVecNear(box.localScale(), target.Scale);
  EXPECT_NEAR(DegreesBetween(box.localRotation(), target.Rotation), 0.0f, 0.01f);
}

TEST_F(SnapshotTweenTest, BuiltSequenceWaitsToBePlayed) {
  Engine::Sequence sequence = SnapshotExtensions::DOOrient(box, target, 0.5f).Build();
  // Longer than the tween's 30 frames: a sequence that started by itself would already have
  // reached the target.
  world.StepFrames(40);
  EXPECT_EQ(box.localPosition(), glm::vec3(0, 0, 0));
  EXPECT_TRUE(sequence.IsActive());
  sequence.Play();
  world.StepFrames(30);
  ExpectVecNear(box.localPosition(), target.Position);
}

TEST_F(SnapshotTweenTest, BuildersMadeFromOneAnotherShareTheirConfig) {
  const SnapshotTweenBuilder first = SnapshotExtensions::DOOrient(box, target);
  // SetDuration writes to the shared config, so first sees the 2 seconds too, while SetSnapshot
  // affects only the builder it returns.
  const SnapshotTweenBuilder second = first.SetDuration(2.0f).SetSnapshot(Snapshot());
  EXPECT_EQ(first.Config, second.Config);
  EXPECT_EQ(first.Config->Duration, 2.0f);
  EXPECT_EQ(first.Snapshot.Position, target.Position);  // the snapshot is the copy's own

  // The config's own setters change and return the same config.
  SnapshotTweenConfig& same = first.Config->SetAllEase(Engine::Ease::OutQuad).SetAllSpace(Space::World);
  EXPECT_EQ(&same, second.Config.get());
  EXPECT_EQ(second.Config->RotationEase, Engine::Ease::OutQuad);
  EXPECT_EQ(second.Config->RotationSpace, Space::World);

  // A builder with its own config is unaffected.
  const SnapshotTweenBuilder separate = first.SetConfig(std::make_shared<SnapshotTweenConfig>());
  separate.SetDuration(0.25f);
  EXPECT_EQ(first.Config->Duration, 2.0f);

  // Back to linear, so that half the time is also half the distance. The world space set above
  // still holds, and 60 of 120 frames give 100 + (10 - 100) / 2 = 55.
  Engine::Sequence s = first.SetAllEase(Engine::Ease::Linear).Build();
  s.Play();
  world.StepFrames(60);
  EXPECT_TRUE(s.IsActive());  // two seconds, shared from the second builder
  ExpectVecNear(box.position(), {55, 0, 0});  // half way from 100 to 10, in world space
}

TEST_F(SnapshotTweenTest, ConfigChoosesThePartsAndTheirSpaces) {
  struct Case {
    const char* what;
    void (*configure)(SnapshotTweenConfig&);
    glm::vec3 worldPosition;
    float turnedDegrees;
    glm::vec3 localScale;
  };
  // The same target x of 10 ends at world 110 when it is local to the parent at 100, and at world
  // 10 when it is a world position. A disabled part must keep its starting value: x 100, no turn,
  // scale 1.
  const Case cases[] = {
      {"everything locally", [](SnapshotTweenConfig&) {}, {110, 0, 0}, 90, {3, 3, 3}},
      {"everything in world space", [](SnapshotTweenConfig& c) { c.SetAllSpace(Space::World); }, {10, 0, 0}, 90,
       {3, 3, 3}},
      {"only the scale",
       [](SnapshotTweenConfig& c) { c.SetAllTweensEnabled(false).SetLocalScaleTweenEnabled(true); }, {100, 0, 0}, 0,
       {3, 3, 3}},
      {"position and rotation", [](SnapshotTweenConfig& c) { c.SetLocalScaleTweenEnabled(false); }, {110, 0, 0}, 90,
       {1, 1, 1}},
      {"nothing", [](SnapshotTweenConfig& c) { c.SetAllTweensEnabled(false); }, {100, 0, 0}, 0, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the box back to the default pose, since the previous case left it moved, turned or
    // scaled and a disabled part would otherwise show that leftover.
    SnapshotExtensions::SetFromSnapshot(box, Snapshot());
    auto config = std::make_shared<SnapshotTweenConfig>();
    config->SetDuration(0.5f);
    c.configure(*config);
    SnapshotExtensions::DOOrient(box, target, config).Build().Play();
    // One frame more than the half second needs, so rounding in the summed frame times cannot
    // leave the tween just short of its end.
    world.StepFrames(31);
    ExpectVecNear(box.position(), c.worldPosition);
    EXPECT_NEAR(DegreesBetween(box.rotation(), Identity), c.turnedDegrees, 0.01f);
    ExpectVecNear(box.localScale(), c.localScale);
  }
}

TEST_F(SnapshotTweenTest, SnappingRoundsTheMovedPosition) {
  SnapshotExtensions::DOOrient(box, Snapshot({10, 0, 0}, Identity, {1, 1, 1}))
      .SetPositionSnapping(true)
      .Build()
      .Play();
  world.StepFrames(3);  // 0.5 units along: rounded away
  const float x = box.localPosition().x;
  // Half a unit lies on the rounding edge, so the check accepts whichever whole number comes out
  // and only refuses a fraction.
  EXPECT_EQ(x, std::round(x));
}

TEST_F(SnapshotTweenTest, SingleTweensMoveOnePartInTheChosenSpace) {
  // These three calls start on their own, without Build or Play, and run side by side because each
  // drives a different part of the transform.
  SnapshotExtensions::DOOrientPosition(box, target, Space::World, 0.5f);
  SnapshotExtensions::DOOrientRotation(box, Snapshot().WithRotation(HalfTurnY), Space::Self, 0.5f);
  SnapshotExtensions::DOOrientScale(box, target, 0.5f);
  world.StepFrames(30);
  ExpectVecNear(box.position(), target.Position);
  EXPECT_NEAR(DegreesBetween(box.localRotation(), HalfTurnY), 0.0f, 0.01f);
  ExpectVecNear(box.localScale(), target.Scale);
  // A cast can make a Space that is neither World nor Self; the call must refuse it instead of
  // picking one of the two.
  EXPECT_THROW(SnapshotExtensions::DOOrientPosition(box, target, static_cast<Space>(-1), 0.5f), ArgumentOutOfRangeError);
}

TEST_F(SnapshotTweenTest, BuildRefusesADestroyedTarget) {
  const SnapshotTweenBuilder builder = SnapshotExtensions::DOOrient(box, target);
  // The builder was made while the box still existed, so the error has to come from Build itself.
  world.DestroyImmediate(&box.gameObject());
  EXPECT_ANY_THROW(builder.Build());
}

class TwoWayTweenerTest : public SnapshotTweenTest {
 protected:
  TwoWayTweenerTest() {
    // The poses differ only in x: 6 units in 0.5 s is 0.2 units a frame, so 15 frames cover 3
    // units and 30 the whole way.
    tweener.FirstSnapshot = Snapshot({0, 0, 0}, Identity, {1, 1, 1});
    tweener.SecondSnapshot = Snapshot({6, 0, 0}, Identity, {1, 1, 1});
    tweener.ToFirstTweenConfig->SetDuration(0.5f);
    tweener.ToSecondTweenConfig->SetDuration(0.5f);
  }
  // The tweening flag is read when the callback runs, not when Note is called, so each journal
  // entry shows whether the tweener had already cleared it by then.
  std::function<void()> Note(std::string text) {
    return [this, text] { journal.push_back(text + (tweener.IsCurrentlyTweening() ? " (tweening)" : " (idle)")); };
  }
  TwoWayTweener& tweener = box.gameObject().AddComponent<TwoWayTweener>();
  std::vector<std::string> journal;
};

TEST_F(TwoWayTweenerTest, NextGoesToTheSecondPoseThenBackToTheFirst) {
  EXPECT_EQ(tweener.CurrentState(), TwoWayTweener::State::First);
  tweener.TweenToNext(false, Note("at second"));
  // The state names the pose being headed for, so it changes with the request, before the box has
  // moved.
  EXPECT_EQ(tweener.CurrentState(), TwoWayTweener::State::Second);
  EXPECT_TRUE(tweener.IsCurrentlyTweening());
  world.StepFrames(30);
  ExpectVecNear(box.localPosition(), {6, 0, 0});
  EXPECT_FALSE(tweener.IsCurrentlyTweening());

  tweener.TweenToNext(false, Note("at first"));
  EXPECT_EQ(tweener.CurrentState(), TwoWayTweener::State::First);
  world.StepFrames(30);
  ExpectVecNear(box.localPosition(), {0, 0, 0});
  // Both entries say idle: the flag is cleared before the caller's callback runs, so a callback
  // can rely on it.
  EXPECT_THAT(journal, ElementsAre("at second (idle)", "at first (idle)"));
}

TEST_F(TwoWayTweenerTest, NewRequestReplacesTheRunningTween) {
  tweener.TweenToSecond(false, Note("second"));
  world.StepFrames(15);
  // Keeps a handle to the old sequence, because the next request replaces the tweener's active
  // one.
  const Engine::Sequence replaced = tweener.ActiveTween();
  tweener.TweenToFirst(false, Note("first"));
  EXPECT_FALSE(replaced.IsActive());
  EXPECT_EQ(tweener.CurrentState(), TwoWayTweener::State::First);
  world.StepFrames(30);
  ExpectVecNear(box.localPosition(), {0, 0, 0});
  // Killed without completing: the replaced tween's callback never runs.
  EXPECT_THAT(journal, ElementsAre("first (idle)"));
}

TEST_F(TwoWayTweenerTest, CompletingTheRunningTweenJumpsToItsEndAndKeepsTheFlagForTheNewOne) {
  tweener.TweenToSecond(false, Note("second"));
  world.StepFrames(15);
  // True completes the running tween first, so the new one starts from x = 6 and not from the 3
  // reached so far.
  tweener.TweenToFirst(true, Note("first"));
  // The old tween ran to its end at once, its callback included.
  ExpectVecNear(box.localPosition(), {6, 0, 0});
  EXPECT_EQ(journal.size(), 1u);
  // Finishing the old tween clears the flag, so it must be set for the new tween after that; in
  // the other order it would read idle during the whole way back.
  EXPECT_TRUE(tweener.IsCurrentlyTweening());
  world.StepFrames(15);
  EXPECT_TRUE(tweener.IsCurrentlyTweening());
  ExpectVecNear(box.localPosition(), {3, 0, 0});
  world.StepFrames(15);
  EXPECT_FALSE(tweener.IsCurrentlyTweening());
  EXPECT_EQ(journal.back(), "first (idle)");
}

TEST_F(TwoWayTweenerTest, DestroyingTheTweenerStopsItsTween) {
  tweener.TweenToSecond();
  world.StepFrames(10);
  const glm::vec3 where = box.localPosition();
  // Removes only the component. The box lives on, so a tween left running would still move it in
  // the frames that follow.
  world.DestroyImmediate(&tweener);
  world.StepFrames(30);
  EXPECT_EQ(box.localPosition(), where);
}

TEST(BaseTweenSettings, AppliesDelayEaseAndSpeed) {
  Engine::World world;
  // Ten frames make one second here, so the two readings in the loop fall at 1 s and 2 s.
  world.SetManualFrameTime(0.1f);
  Engine::TweenManager& tweens = world.Service<Engine::TweenManager>();
  struct Case {
    const char* what;
    BaseTweenSettings settings;
    float to;
    float expectedAt1s, expectedAt2s;
  };
  BaseTweenSettings delayed;
  delayed.duration = 1.0f;
  delayed.delay = 0.5f;
  // At 1 s the delay has used up half a second and the tween is half way through: 0.5 squared is
  // 0.25.
  delayed.ease = Engine::Ease::InQuad;
  BaseTweenSettings curved = delayed;
  curved.customCurve = true;
  // A step at the midpoint: at 1 s the curve already gives 1 where the ease would give 0.25, which
  // tells the two apart.
  curved.curve = [](float t) { return t < 0.5f ? 0.0f : 1.0f; };
  BaseTweenSettings undrawnCurve = delayed;
  // The flag is set but the curve is left empty, so the result must fall back to the ease, again
  // 0.25 at 1 s.
  undrawnCurve.customCurve = true;
  BaseTweenSettings speed;
  // With speedBased the duration counts as a speed: 10 units take 5 s, passing 2 at 1 s and 4 at 2
  // s.
  speed.duration = 2.0f;  // units per second
  speed.speedBased = true;
  const Case cases[] = {
      {"delay and ease", delayed, 1.0f, 0.25f, 1.0f},
      {"custom curve", curved, 1.0f, 1.0f, 1.0f},
      {"custom curve never drawn", undrawnCurve, 1.0f, 0.25f, 1.0f},
      {"speed based", speed, 10.0f, 2.0f, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float value = 0.0f;
    c.settings.ApplySettings(tweens.Value([&] { return value; }, [&](float v) { value = v; }, c.to, c.settings.duration));
    world.StepFrames(10);
    EXPECT_NEAR(value, c.expectedAt1s, 1e-4f);
    world.StepFrames(10);
    EXPECT_NEAR(value, c.expectedAt2s, 1e-4f);
    // The speed case is still under way after 2 s, and its lambdas refer to this round's value, so
    // it must be killed before that variable goes out of scope.
    tweens.KillAll();
  }
  EXPECT_EQ(delayed.TotalDuration(), 1.5f);
  EXPECT_EQ(speed.Speed(), 2.0f);
}

}  // namespace
}  // namespace Zephlark::Orlimo
