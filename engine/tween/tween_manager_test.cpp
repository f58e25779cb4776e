/*
 * Runs real tweens in a world stepped by hand and checks values, callbacks and handle states after
 * known numbers of frames. Tweens are made first and then advanced with Step or StepFrames,
 * because creation alone applies no value. Unless a test sets another frame time, a frame is a
 * tenth of a second, which is where expected values such as 5 of 10 after five frames come from.
 * Settings go in through TweenOptions or setters on a fresh handle, and the handle then pauses,
 * completes or kills the tween. Callbacks and setters capture test locals by reference, so those
 * locals must outlive the frames that use them.
 */
#include "engine/tween/tween_manager.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/tween/tween_test_support.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

class TweenTest : public TweenTests::TweenFixture {
 protected:
  // A float value tween from `value` to `to` that records into `value`.
  Tween FloatTween(float& value, float to, float duration, TweenOptions o = Linear()) {
    // Both lambdas hold a reference to the caller's float, which must live as long as the tween
    // does. The getter is read when the tween starts, not here, so a test may still change the
    // float before that.
    return tweens.Value([&value] { return value; }, [&value](float v) { value = v; }, to, duration, std::move(o));
  }
};

// Adding 0.1 ten times is not exact in binary, so checking the frame number pins that rounding
// neither delays nor hastens the end. The final position is compared exactly because the end value
// itself must be applied, not a near interpolation.
TEST_F(TweenTest, MoveInterpolatesAndCompletesOnTheFrameItsDurationEnds) {
  Transform& t = Make("box", {0, 1, 0});
  int64_t completedOn = -1;
  TweenOptions o = Linear();
  o.onComplete = [&] { completedOn = world.time().frameCount(); };
  Tween move = tweens.Move(t, {10, 1, 0}, 1.0f, std::move(o));

  world.StepFrames(5);
  EXPECT_NEAR(t.position().x, 5.0f, 1e-5f);
  EXPECT_TRUE(move.IsPlaying());
  EXPECT_NEAR(move.Elapsed(), 0.5f, 1e-6f);
  world.StepFrames(5);
  EXPECT_EQ(completedOn, 10);
  EXPECT_EQ(t.position(), glm::vec3(10, 1, 0));
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// 1/60 has no exact binary form, so thirty steps may sum to slightly less than 0.5. Checking
// frames 29 and 30 together catches an end that slips by one frame either way.
TEST_F(TweenTest, HalfSecondAtSixtyFramesASecondEndsOnFrameThirty) {
  world.SetManualFrameTime(1.0f / 60.0f);
  Transform& t = Make("box");
  int64_t completedOn = -1;
  tweens.MoveZ(t, -4.0f, 0.5f).SetEase(Ease::OutQuad).OnComplete([&] { completedOn = world.time().frameCount(); });
  world.StepFrames(29);
  EXPECT_EQ(completedOn, -1);
  world.Step();
  EXPECT_EQ(completedOn, 30);
  EXPECT_FLOAT_EQ(t.position().z, -4.0f);
}

// Half of the 0.4 seconds takes z from 10 to 8. The x written between the frames survives only if
// the tween writes z alone and keeps the current x and y instead of those it started with.
TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesToOtherCode) {
  Transform& t = Make("runner", {0, 0, 10});
  tweens.MoveZ(t, 6.0f, 0.4f, Linear());
  world.Step();
  t.SetPosition(t.position() + glm::vec3(1, 0, 0));  // the runner steers meanwhile
  world.Step();
  EXPECT_FLOAT_EQ(t.position().x, 1.0f);
  EXPECT_NEAR(t.position().z, 8.0f, 1e-5f);
}

TEST_F(TweenTest, LocalMoveWorksInTheParentsSpaceAndWorldMoveInTheWorlds) {
  Transform& parent = Make("parent", {100, 0, 0});
  Transform& a = world.CreateGameObject("a", &parent).transform();
  Transform& b = world.CreateGameObject("b", &parent).transform();
  tweens.LocalMove(a, {1, 2, 3}, 0.2f);
  // The parent sits at x 100, so reaching world x 1 means a local x of -99. The result passes
  // through the parent's space, hence the tolerance below where the local move is compared
  // exactly.
  tweens.Move(b, {1, 2, 3}, 0.2f);
  world.StepFrames(2);
  EXPECT_EQ(a.localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(a.position(), glm::vec3(101, 2, 3));
  EXPECT_NEAR(glm::distance(b.position(), glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
}

// One row of the loop table. The length of `expected` also sets how many frames run, so
// `activeAfter` describes the tween right after the last listed value. The name becomes part of
// the test name and must be unique and alphanumeric.
struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  std::vector<float> expected;  // after each quarter second
  bool activeAfter;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesAtKnownTimes) {
  const LoopCase& c = GetParam();
  // A quarter is exact in binary, so four frames make exactly one loop and the samples fall right
  // on the loop boundaries.
  world.SetManualFrameTime(0.25f);
  float value = 0.0f;
  TweenOptions o = Linear();
  o.loops = c.loops;
  o.loopType = c.type;
  Tween tween = FloatTween(value, 10.0f, 1.0f, std::move(o));
  std::vector<float> seen;
  for (size_t i = 0; i < c.expected.size(); ++i) {
    world.Step();
    seen.push_back(value);
  }
  for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 1e-4f) << "step " << i + 1;
  EXPECT_EQ(tween.IsActive(), c.activeAfter);
}

// On a boundary the finished loop's end shows, not the next loop's start: Restart reads 10 at step
// 4 and 2.5 at step 5. An even Yoyo count therefore finishes at 0, and Incremental reads 22.5 at
// step 9, two full changes of 10 plus a quarter.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest, ::testing::Values(
    LoopCase{"Once", 1, LoopType::Restart, {2.5f, 5, 7.5f, 10}, false},
    LoopCase{"Restart", 3, LoopType::Restart, {2.5f, 5, 7.5f, 10, 2.5f, 5, 7.5f, 10, 2.5f, 5, 7.5f, 10}, false},
    LoopCase{"Yoyo", 3, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10}, false},
    LoopCase{"YoyoEven", 2, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}, false},
    LoopCase{"Incremental", 3, LoopType::Incremental, {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 27.5f, 30}, false},
    LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5}, true},
    LoopCase{"ZeroMeansOnce", 0, LoopType::Restart, {2.5f, 5, 7.5f, 10}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DelayWaitsThenTheRestOfTheFramePlaysAndStartValuesAreReadThen) {
  world.SetManualFrameTime(0.25f);
  float value = 0.0f;
  TweenOptions o = Linear();
  o.delay = 0.5f;
  Tween tween = FloatTween(value, 10.0f, 1.0f, std::move(o));
  world.Step();
  value = 4.0f;  // changed during the delay: the tween starts from here
  world.Step();  // the delay ends exactly now: start values taken, nothing played yet
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(tween.Elapsed(), 0.0f);
  world.Step();
  EXPECT_NEAR(value, 5.5f, 1e-5f);  // 4 + 6 × 0.25
  EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-6f);

  float late = 0.0f;  // a delay ending mid-frame plays the rest of that frame
  TweenOptions l = Linear();
  l.delay = 0.1f;
  FloatTween(late, 10.0f, 1.0f, std::move(l));
  world.Step();
  // The 0.25 second frame minus the 0.1 delay leaves 0.15 seconds to play, and 10 × 0.15 is 1.5.
  // Dropping the remainder would leave 0 here and make tweens drift with the frame rate.
  EXPECT_NEAR(late, 1.5f, 1e-5f);
}

TEST_F(TweenTest, RelativeEndValuesAreOffsetsFromTheStart) {
  Transform& t = Make("ball", {0, 3, 0});
  t.SetLocalScale(glm::vec3(2));
  TweenOptions rel = Linear();
  rel.relative = true;
  // The options are copied, not moved, since both tweens use them. From y 3 an offset of -5 ends
  // at -2, and from scale 2 an offset of -0.2 ends at 1.8, so relative scaling adds and does not
  // multiply.
  tweens.MoveY(t, -5.0f, 0.2f, rel);
  tweens.Scale(t, -0.2f, 0.2f, rel);
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(t.position().y, -2.0f);
  EXPECT_NEAR(t.localScale().x, 1.8f, 1e-6f);
}

TEST_F(TweenTest, SpeedBasedDurationFollowsTheDistance) {
  Transform& hand = Make("hand", {0, 0, 0});
  TweenOptions o = Linear();
  o.speedBased = true;
  Tween move = tweens.Move(hand, {3, 4, 0}, 10.0f, o);  // 5 units at 10 per second
  EXPECT_EQ(move.Duration(), 0.0f);  // known once it starts
  world.Step();
  EXPECT_NEAR(move.Duration(), 0.5f, 1e-6f);
  // One 0.1 second frame is a fifth of the half second, and a fifth of 3 is 0.6.
  EXPECT_NEAR(hand.position().x, 0.6f, 1e-5f);
  world.StepFrames(4);
  EXPECT_EQ(hand.position(), glm::vec3(3, 4, 0));
  EXPECT_FALSE(move.IsActive());

  float value = 0.0f;  // a speed of zero or less moves in no time
  // Distance divided by a speed of zero must not become an endless duration, so the value lands on
  // its end in the first update.
  FloatTween(value, 5.0f, 0.0f).SetSpeedBased();
  world.Step();
  EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, BadDurationsCompleteOnTheFirstUpdate) {
  // Zero, negative and NaN lengths take the same path, and the NaN delay counts as none. Each
  // tween is dead before its iteration ends, so the references it holds to `value` and `completes`
  // never outlive them.
  for (float duration : {0.0f, -1.0f, std::nanf("")}) {
    float value = 0.0f;
    int completes = 0;
    TweenOptions o = Linear();
    o.delay = std::nanf("");
    o.onComplete = [&] { ++completes; };
    o.loops = -1;  // a loop of no length cannot repeat forever
    Tween tween = FloatTween(value, 3.0f, duration, std::move(o));
    EXPECT_TRUE(tween.IsActive());
    world.Step();
    EXPECT_EQ(value, 3.0f) << duration;
    EXPECT_EQ(completes, 1) << duration;
    EXPECT_FALSE(tween.IsActive()) << duration;
  }
}

// Progress is 0.4 after four frames, which the step maps to 0, and 0.5 after the fifth, which it
// maps to 1. The default ease would already have moved the value by the fourth frame.
TEST_F(TweenTest, CustomCurveReplacesTheEase) {
  float value = 0.0f;
  TweenOptions o;
  o.customEase = [](float t) { return t < 0.5f ? 0.0f : 1.0f; };  // a step
  FloatTween(value, 10.0f, 1.0f, std::move(o));
  world.StepFrames(4);
  EXPECT_EQ(value, 0.0f);
  world.Step();
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToTheStartScale) {
  Transform& t = Make("pickup");
  t.SetLocalScale(glm::vec3(2));
  Tween punch = tweens.PunchScale(t, glm::vec3(0.2f), 0.4f, 1, 1.0f, Linear());
  world.Step();  // a quarter in: the full punch
  EXPECT_NEAR(t.localScale().x, 2.2f, 1e-5f);
  world.StepFrames(2);  // three quarters: half as far back
  EXPECT_NEAR(t.localScale().y, 1.9f, 1e-5f);
  world.Step();
  // The comparison is exact because a punch must end with an offset of precisely zero; a small
  // remainder would build up in the scale over repeated punches.
  EXPECT_EQ(t.localScale(), glm::vec3(2));
  EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweenTest, PunchKilledWithCompletionLeavesTheStartValue) {
  Transform& t = Make("door", {1, 2, 3});
  tweens.PunchPosition(t, {0, 1, 0}, 1.0f, 7, 0.4f);
  Tween punch = tweens.PunchScale(t, glm::vec3(0.2f), 1.0f, 7, 0.4f);
  world.StepFrames(3);
  EXPECT_NE(t.localScale(), glm::vec3(1));
  punch.Kill(true);
  EXPECT_EQ(t.localScale(), glm::vec3(1));
  // The count is 1 because the scale punch, already killed through its handle, is no longer found
  // by target. The position punch ends at its start too.
  EXPECT_EQ(tweens.Kill(t, true), 1);
  EXPECT_EQ(t.localPosition(), glm::vec3(1, 2, 3));
}

TEST_F(TweenTest, JumpHopsToItsEnd) {
  Transform& t = Make("ball", {0, 0, 0});
  std::vector<float> heights;
  TweenOptions o = Linear();
  // The update callback runs after the position is written, so each entry is the height of that
  // same frame.
  o.onUpdate = [&] { heights.push_back(t.position().y); };
  tweens.Jump(t, {4, 0, 0}, 2.0f, 2, 0.8f, std::move(o));
  world.StepFrames(8);
  // Two hops share 0.8 seconds, so each takes four frames: index 1 is the middle of the first and
  // index 3 its landing. Eight entries show that the completing frame also reports an update.
  ASSERT_EQ(heights.size(), 8u);
  EXPECT_NEAR(heights[1], 2.0f, 1e-5f);  // top of the first hop
  EXPECT_NEAR(heights[3], 0.0f, 1e-5f);  // landing between the hops
  EXPECT_NEAR(heights[5], 2.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(t.position(), glm::vec3(4, 0, 0)), 0.0f, 1e-6f);
}

TEST_F(TweenTest, EndlessInBounceJumpInPlaceKeepsBobbingUntilKilledWithCompletion) {
  Transform& parent = Make("ball", {5, 0, 0});
  Transform& sphere = world.CreateGameObject("sphere", &parent).transform();
  TweenOptions o;
  o.ease = Ease::InBounce;
  o.loops = -1;
  // Start and end are the same point, so only the hop moves the sphere. Zero distance must not be
  // taken as nothing to do.
  Tween bob = tweens.LocalJump(sphere, {0, 0, 0}, 2.0f, 1, 1.3f, std::move(o));
  float highest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    world.Step();
    highest = std::max(highest, sphere.localPosition().y);
  }
  // Frames of 0.1 seconds need not land on the peak of 2, so the test asks only for clear movement
  // over the 4 seconds, a little more than three loops.
  EXPECT_GT(highest, 0.5f);
  EXPECT_TRUE(bob.IsPlaying());
  bob.Kill(true);
  EXPECT_EQ(sphere.localPosition(), glm::vec3(0));
  EXPECT_FALSE(bob.IsActive());
}

TEST_F(TweenTest, RotateReachesEulerAnglesTheShortWayOrSpinsBeyond360) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  tweens.Rotate(a, glm::vec3(0, 90, 0), 0.2f, RotateMode::Fast, Linear());
  // Taken the short way, 360 degrees is the same orientation as the start and nothing would turn.
  // Tweening the angles themselves gives 180 at half time.
  tweens.LocalRotate(b, glm::vec3(0, 360, 0), 0.2f, RotateMode::FastBeyond360, Linear());
  world.Step();
  EXPECT_NEAR(a.eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_NEAR(b.localEulerAngles().y, 180.0f, 1e-3f);  // a whole turn, half done
  world.Step();
  EXPECT_NEAR(a.eulerAngles().y, 90.0f, 1e-3f);
  // A quaternion and its negation are the same rotation, so the absolute dot product is compared;
  // after a whole turn the sign may be flipped.
  EXPECT_NEAR(std::abs(glm::dot(b.localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
}

TEST_F(TweenTest, RelativeRotationTurnsByTheGivenRotation) {
  Transform& t = Make("wheel");
  t.SetEulerAngles({0, 30, 0});
  TweenOptions o = Linear();
  o.relative = true;
  // 30 plus 60 degrees gives 90. Both turns are about y, so this does not pin the order in which
  // the rotations are multiplied.
  tweens.Rotate(t, glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0)), 0.1f, o);
  world.Step();
  EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTest, VectorAndColourValueTweens) {
  glm::vec3 offset{0};
  glm::vec4 colour{1, 0, 0, 1};
  tweens.ValueVector3([&] { return offset; }, [&](const glm::vec3& v) { offset = v; }, {2, 4, 6}, 0.2f, Linear());
  tweens.ValueColor([&] { return colour; }, [&](const glm::vec4& v) { colour = v; }, {0, 0, 1, 0}, 0.2f, Linear());
  world.Step();
  EXPECT_NEAR(glm::distance(offset, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(colour, glm::vec4(0.5f, 0, 0.5f, 0.5f)), 0.0f, 1e-5f);
  // A missing getter gives a null handle and a logged error instead of an exception, so callers
  // can go on using the handle.
  EXPECT_TRUE(tweens.Value(nullptr, [](float) {}, 1.0f, 1.0f).IsNull());
  EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "needs a getter and a setter"));
}

TEST_F(TweenTest, SnappingRoundsToWholeNumbers) {
  Transform& t = Make("tile");
  TweenOptions o = Linear();
  o.snapping = true;
  tweens.Move(t, {10, 0, 0}, 1.0f, o);
  world.StepFrames(3);  // 3.0 exactly, then 4 at 0.35 would be 3.5 → 4
  EXPECT_EQ(t.position().x, 3.0f);
  float value = 0.0f;
  FloatTween(value, 1.0f, 1.0f, o);
  // Progress 0.4 rounds down to 0, so nothing shows for four frames.
  world.StepFrames(4);
  EXPECT_EQ(value, 0.0f);
  world.Step();
  EXPECT_EQ(value, 1.0f);  // 0.5 rounds up
}

// One row of the kill table. `calls` is ordered: completion is reported before the kill, so a
// completion handler runs first.
struct KillCase {
  const char* name;
  bool complete;
  float valueAfter;
  std::vector<std::string> calls;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillStopsAndOptionallyCompletes) {
  const KillCase& c = GetParam();
  float value = 0.0f;
  TweenOptions o = Linear();
  o.onComplete = [&] { journal.push_back("complete"); };
  o.onKill = [&] { journal.push_back("kill"); };
  Tween tween = FloatTween(value, 10.0f, 1.0f, std::move(o));
  world.StepFrames(3);
  tween.Kill(c.complete);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_NEAR(value, c.valueAfter, 1e-5f);
  EXPECT_EQ(journal, c.calls);
  // Stepping on after the kill shows that no later pass writes the value again.
  world.StepFrames(3);
  EXPECT_NEAR(value, c.valueAfter, 1e-5f);
  tween.Kill(true);  // a dead handle does nothing
  EXPECT_EQ(journal, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Kill, TweenKillTest, ::testing::Values(
    KillCase{"WithoutCompleting", false, 3.0f, {"kill"}},
    KillCase{"Completing", true, 10.0f, {"complete", "kill"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  world.SetManualFrameTime(0.25f);
  float value = 0.0f;
  TweenOptions o = Linear();
  o.loops = -1;
  o.loopType = LoopType::Yoyo;
  Tween tween = FloatTween(value, 10.0f, 1.0f, std::move(o));
  world.StepFrames(5);  // in the second loop, going back
  EXPECT_NEAR(value, 7.5f, 1e-5f);
  // Five frames are 1.25 seconds, a quarter into the backward loop, hence 7.5. Completing goes to
  // the end of that loop, which for Yoyo is the start value 0 and not 10.
  tween.Complete();
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillWithCompletionBeforeTheTweenStartedTakesStartValuesAndEnds) {
  Transform& t = Make("door", {0, 0, 0});
  TweenOptions o;
  o.delay = 5.0f;
  Tween move = tweens.Move(t, {0, 0, 9}, 1.0f, std::move(o));
  // No frame has run and the delay is still pending, so the start values were never read. Killing
  // with completion must read them itself before it can apply the end.
  move.Kill(true);
  EXPECT_EQ(t.position(), glm::vec3(0, 0, 9));
}

TEST_F(TweenTest, CompleteInsideItsOwnCallbacksDoesNotRecurse) {
  float value = 0.0f;
  int completes = 0;
  // Declared before the options so the callbacks can capture it by reference; it is assigned only
  // after creation, which works because no callback runs during creation.
  Tween self;
  TweenOptions o = Linear();
  // The first update completes the tween from inside its own callback, and onComplete then asks
  // for completion twice more. Without a guard this would recurse without end.
  o.onUpdate = [&] { self.Kill(true); };
  o.onComplete = [&] {
    ++completes;
    self.Complete();
    self.Kill(true);
  };
  self = FloatTween(value, 10.0f, 1.0f, std::move(o));
  world.Step();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(value, 10.0f);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, TargetDestroyedMidTweenKillsItWithoutCallbacks) {
  Transform& t = Make("ball");
  int calls = 0;
  TweenOptions o = Linear();
  o.onUpdate = [&] { ++calls; };
  o.onComplete = [&] { ++calls; };
  o.onKill = [&] { ++calls; };
  // Both tweens get their own copy of the options but share one counter, so each frame adds two
  // calls: 2, then 4. Any kill or completion callback at destruction would push it past 4.
  Tween move = tweens.Move(t, {10, 0, 0}, 1.0f, o);
  Tween scale = tweens.Scale(t, 3.0f, 1.0f, o);
  world.Step();
  EXPECT_EQ(calls, 2);
  world.Destroy(&t.gameObject());  // at the end of the frame: this frame's update still runs
  world.Step();
  EXPECT_EQ(calls, 4);
  EXPECT_FALSE(move.IsActive());  // reads as dead at once
  world.StepFrames(3);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  scale.Kill(true);  // nothing left to complete
  EXPECT_EQ(calls, 4);
}

TEST_F(TweenTest, OwnerDestroyedImmediatelyStopsAValueTween) {
  GameObject& go = world.CreateGameObject("label");
  int writes = 0;
  TweenOptions o = Linear();
  // A value tween has no transform to follow, so this target is what ties its life to the object.
  o.target = &go;
  // Counting kills in the same counter as writes lets one check prove that neither happens after
  // the object is gone.
  o.onKill = [&] { ++writes; };
  tweens.Value([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f, std::move(o));
  world.Step();
  EXPECT_EQ(writes, 1);
  world.DestroyImmediate(&go);
  world.StepFrames(2);
  EXPECT_EQ(writes, 1);
}

TEST_F(TweenTest, KillingWithCompletionFromTheTargetsDestroyedMomentStillCompletes) {
  // A track ball finishes its flight when it is destroyed early.
  struct Ball : Behaviour {
    // The hook runs while the object and its transform still resolve, so the tween can be found by
    // target and completed. If the tween were dropped as ownerless before this hook, the
    // completion would be lost.
    void OnDestroyed() override { world().Service<TweenManager>().Kill(transform(), true); }
  };
  GameObject& go = world.CreateGameObject("ball");
  go.AddComponent<Ball>();
  Transform& t = go.transform();
  int completes = 0;
  tweens.Jump(t, {0, 0, 10}, 2.0f, 1, 1.0f).OnComplete([&] {
    ++completes;
    journal.push_back(t.name());  // the object is still readable here
  });
  world.Step();
  world.DestroyImmediate(&go);
  EXPECT_EQ(completes, 1);
  EXPECT_THAT(journal, ElementsAre("ball"));
  world.Step();
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetFindsTheObjectAndItsTransformOnly) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  tweens.Move(a, {1, 0, 0}, 1.0f);
  tweens.Scale(a, 2.0f, 1.0f);
  Tween other = tweens.Move(b, {1, 0, 0}, 1.0f);
  float value = 0.0f;
  TweenOptions owned;
  owned.target = &a.gameObject();
  owned.id = 7;
  FloatTween(value, 1.0f, 1.0f, owned);
  EXPECT_TRUE(tweens.IsTweening(a.gameObject()));
  // The three are the move and the scale, which belong to the transform, and the value tween,
  // which belongs to the game object.
  EXPECT_EQ(tweens.Kill(a.gameObject()), 3);
  EXPECT_FALSE(tweens.IsTweening(a.gameObject()));
  EXPECT_TRUE(other.IsActive());
  FloatTween(value, 1.0f, 1.0f).SetId(7);
  // The earlier tween with id 7 is already dead, so only the new one counts.
  EXPECT_EQ(tweens.KillById(7), 1);
  // The tween on `b` is still alive with the default id 0, yet is not matched: zero means no
  // group. KillAll then finds exactly that one.
  EXPECT_EQ(tweens.KillById(0), 0);
  EXPECT_EQ(tweens.KillAll(), 1);
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensButNotRealTimeOnes) {
  world.time().SetTimeScale(0.0f);
  float game = 0.0f;
  float real = 0.0f;
  int gameUpdates = 0;
  FloatTween(game, 10.0f, 1.0f).OnUpdate([&] { ++gameUpdates; });
  TweenOptions o = Linear();
  o.realTime = true;
  o.delay = 0.2f;
  Tween realTween = FloatTween(real, 10.0f, 1.0f, o);
  world.StepFrames(7);
  EXPECT_EQ(game, 0.0f);
  EXPECT_EQ(gameUpdates, 1);  // the start values were applied once, then nothing moved
  // Seven real frames are 0.7 seconds, less the 0.2 delay leaves 0.5, so the value is 5 despite
  // the zero time scale.
  EXPECT_NEAR(real, 5.0f, 1e-5f);
  world.StepFrames(5);
  EXPECT_FALSE(realTween.IsActive());
  world.time().SetTimeScale(0.5f);
  world.StepFrames(2);
  // At half speed two frames advance 0.1 seconds of game time, giving 1. The frames at zero scale
  // added nothing.
  EXPECT_NEAR(game, 1.0f, 1e-5f);
}

TEST_F(TweenTest, TweenMadeInACallbackStartsOnTheNextFrame) {
  float first = 0.0f;
  float second = 0.0f;
  Tween made;
  TweenOptions o = Linear();
  // The new tween is added while the manager is in the middle of its pass. It must be left for the
  // next one, otherwise it would gain a step in the frame it was made.
  o.onComplete = [&] { made = FloatTween(second, 10.0f, 1.0f); };
  FloatTween(first, 1.0f, 0.1f, std::move(o));
  world.Step();
  EXPECT_EQ(first, 1.0f);
  EXPECT_TRUE(made.IsActive());
  EXPECT_EQ(second, 0.0f);  // waits for the next pass
  world.Step();
  EXPECT_NEAR(second, 1.0f, 1e-5f);
}

TEST_F(TweenTest, TweenMadeInOnFrameTakesItsFirstStepInTheSameFrame) {
  struct Starter : Behaviour {
    float value = 0.0f;
    void OnFrame() override {
      if (world().time().frameCount() == 2) {
        TweenOptions o;
        o.ease = Ease::Linear;
        world().Service<TweenManager>().Value([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f, o);
      }
    }
  };
  Starter& s = world.CreateGameObject("starter").AddComponent<Starter>();
  world.StepFrames(2);
  EXPECT_NEAR(s.value, 1.0f, 1e-5f);
}

TEST_F(TweenTest, KillingFromCallbacksIsSafeAndSkipsTheKilledTween) {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  Tween tb;
  Tween tc;
  TweenOptions o = Linear();
  o.onUpdate = [&] {
    journal.push_back("a.update");
    // `b` was made after `a` and has not had its turn in this pass, so the pass must skip it when
    // it gets there.
    tb.Kill();
    tweens.KillAll(true);  // completes c, and a itself, inside a's own update
  };
  o.onComplete = [&] { journal.push_back("a.complete"); };
  FloatTween(a, 1.0f, 1.0f, std::move(o));
  tb = FloatTween(b, 1.0f, 1.0f);
  tb.OnKill([&] { journal.push_back("b.kill"); });
  tc = FloatTween(c, 1.0f, 1.0f);
  tc.OnComplete([&] { journal.push_back("c.complete"); });
  world.Step();
  // Completion follows creation order, so `a` ends before `c` even though the call comes from a's
  // own update. `c` has not started yet and still reaches its end value.
  EXPECT_THAT(journal, ElementsAre("a.update", "b.kill", "a.complete", "c.complete"));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f);  // killed before its turn: never updated
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOtherTweensStillRun) {
  float a = 0.0f;
  float b = 0.0f;
  TweenOptions o = Linear();
  o.onUpdate = [] { throw std::runtime_error("boom"); };
  Tween thrower = FloatTween(a, 1.0f, 1.0f, std::move(o));
  FloatTween(b, 1.0f, 1.0f);
  world.StepFrames(2);
  // The value is written before the callback throws, so the thrower advances like its neighbour.
  // The error is logged once per frame and the tween stays alive.
  EXPECT_NEAR(a, 0.2f, 1e-5f);
  EXPECT_NEAR(b, 0.2f, 1e-5f);
  EXPECT_TRUE(thrower.IsActive());
  EXPECT_EQ(world.log().Count(LogSeverity::Error, "Exception in a tween callback: boom"), 2u);
}

TEST_F(TweenTest, PausePlayRewindRestartAndProgress) {
  float value = 0.0f;
  TweenOptions o = Linear();
  o.loops = 2;
  Tween tween = FloatTween(value, 10.0f, 1.0f, std::move(o));
  world.StepFrames(3);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  world.StepFrames(3);
  EXPECT_NEAR(value, 3.0f, 1e-5f);
  tween.Play();
  world.StepFrames(9);
  // Three frames before the pause and nine after it make 1.2 seconds; the paused frames do not
  // count. Passing false leaves out the finished loop, giving 0.2.
  EXPECT_NEAR(tween.Elapsed(), 1.2f, 1e-5f);
  EXPECT_NEAR(tween.Elapsed(false), 0.2f, 1e-5f);
  EXPECT_NEAR(tween.Duration(), 2.0f, 1e-6f);
  EXPECT_NEAR(tween.Duration(false), 1.0f, 1e-6f);
  EXPECT_EQ(tween.CompletedLoops(), 1);
  tween.Rewind();
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(tween.Elapsed(), 0.0f);
  world.Step();
  EXPECT_EQ(value, 0.0f);
  value = 5.0f;
  tween.Restart();  // plays again from the start values it took the first time
  // The 5 written from outside is overwritten at once, before any frame runs. Reading the start
  // again would have kept 5.
  EXPECT_EQ(value, 0.0f);
  world.Step();
  EXPECT_NEAR(value, 1.0f, 1e-5f);
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysUntilRestarted) {
  float value = 0.0f;
  int completes = 0;
  TweenOptions o = Linear();
  o.autoKill = false;
  o.autoPlay = false;
  o.onComplete = [&] { ++completes; };
  Tween tween = FloatTween(value, 1.0f, 0.2f, std::move(o));
  world.StepFrames(2);
  EXPECT_EQ(value, 0.0f);  // made paused
  tween.Play();
  // Two frames reach the end and the third must not report completion again. The tween then stays
  // active but no longer plays.
  world.StepFrames(3);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(completes, 1);
  tween.Restart();
  world.Step();
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  world.Step();
  EXPECT_EQ(completes, 2);
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, SettingsOnAFreshTweenApplyAndTimingIsRefusedOnceStarted) {
  float value = 0.0f;
  Tween tween = FloatTween(value, 10.0f, 1.0f).SetDelay(0.1f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
  // The first frame is used up by the delay and the second plays 0.1 seconds, giving 1.
  world.StepFrames(2);
  EXPECT_NEAR(value, 1.0f, 1e-5f);
  tween.SetDelay(3.0f).SetLoops(5);
  // Each refused setter logs its own warning. The duration stays at two loops of one second.
  EXPECT_EQ(world.log().Count(LogSeverity::Warning, "already started"), 2u);
  EXPECT_NEAR(tween.Duration(), 2.0f, 1e-6f);
}

TEST_F(TweenTest, StaleHandleNeverReachesTheTweenThatReusedItsRecord) {
  float a = 0.0f;
  float b = 0.0f;
  Tween old = FloatTween(a, 1.0f, 1.0f);
  old.Kill();
  world.Step();  // the record is reclaimed here
  Tween fresh = FloatTween(b, 1.0f, 1.0f);
  EXPECT_FALSE(old.IsActive());
  // The new tween may occupy the record the old handle pointed to, so a handle must identify more
  // than a record. Killing or pausing through the old one has to leave the new tween playing.
  old.Kill();
  old.Pause();
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_FALSE(Tween().IsActive());
  EXPECT_FALSE(old == fresh);
}

TEST_F(TweenTest, HandlesOfAnEndedWorldDoNotResolveInTheNext) {
  Tween kept;
  {
    World other;
    float value = 0.0f;
    // Each world has its own manager, and both tweens here are the first their test code makes in
    // them, so a handle that held only a position could match the wrong one. The inner float dies
    // with the block, after which nothing may call these lambdas.
    kept = other.Service<TweenManager>().Value([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_TRUE(kept.IsActive());
  }
  float value = 0.0f;
  Tween mine = FloatTween(value, 1.0f, 1.0f);
  EXPECT_FALSE(kept.IsActive());
  EXPECT_TRUE(mine.IsActive());
}

TEST_F(TweenTest, RecordsAreReusedSoChurnDoesNotGrowStorage) {
  // Read before the first tween is made, so the final comparison also requires room for all the
  // live tweens from the start. The loop makes 4000 tweens in total.
  const size_t capacity = tweens.Capacity();
  Transform& t = Make("churn");
  for (int frame = 0; frame < 200; ++frame) {
    for (int i = 0; i < 20; ++i) tweens.PunchScale(t, glm::vec3(0.1f), 0.3f, 3, 1.0f);
    world.Step();
  }
  EXPECT_EQ(tweens.Capacity(), capacity);  // 60 alive at most, well under one chunk
  tweens.Reserve(1000);
  EXPECT_GE(tweens.Capacity(), 1000u);
}

TEST_F(TweenTest, GrowingStorageInsideAPassKeepsRunningTweensIntact) {
  float value = 0.0f;
  std::vector<float> many(600, 0.0f);
  TweenOptions o = Linear();
  o.onUpdate = [&] {
    // The first update adds 600 tweens while this tween's own record is in use. On the second
    // frame the floats are still 0 when this runs, so the active count is what stops another
    // batch.
    if (many[0] == 0.0f && tweens.ActiveCount() < 10) {
      for (float& m : many) FloatTween(m, 1.0f, 0.1f);
    }
  };
  FloatTween(value, 1.0f, 0.5f, std::move(o));
  world.StepFrames(2);
  // Two frames of 0.1 in a 0.5 second tween give 0.4, so the running tween kept its state while
  // the others were added.
  EXPECT_NEAR(value, 0.4f, 1e-5f);
  for (float m : many) ASSERT_EQ(m, 1.0f);
}

}  // namespace
}  // namespace Engine
