/*
 * Drives sequences through a simulated world one step at a time and checks callback order, target
 * values, durations and warnings. The expected numbers rest on each step playing 0.1 s, so frame n
 * of an undelayed sequence shows timeline time n × 0.1 s. Callbacks add entries to a journal
 * shared through the fixture, and onUpdate lambdas sample positions after the items have moved.
 * Sequences are built before the first step because a started one refuses new items, and by
 * default a finished one is killed, so its handle then reads inactive.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_test_support.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

class SequenceTest : public TweenTests::TweenFixture {
 protected:
  // A callback that notes its name and the frame it ran on.
  std::function<void()> Note(std::string name) {
    // The frame number is read when the callback runs, not when it is made. The lambda keeps its
    // own copy of the name but points at the fixture, which must outlive the tweens holding it.
    return [this, name] { journal.push_back(name + "@" + std::to_string(world.time().frameCount())); };
  }
};

TEST_F(SequenceTest, ItemsAndCallbacksRunInTimelineOrder) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  TweenOptions so;
  so.onStart = Note("seq.start");
  so.onComplete = Note("seq.complete");
  Sequence s = tweens.CreateSequence(so);
  s.Append(tweens.MoveX(a, 1.0f, 0.3f, Linear()).OnComplete(Note("a.complete")))
      .Join(tweens.MoveX(b, 1.0f, 0.2f, Linear()).OnComplete(Note("b.complete")))
      .AppendCallback(Note("cb1"))
      .AppendInterval(0.2f)
      .AppendCallback(Note("cb2"))
      .Insert(0.1f, tweens.MoveY(a, 2.0f, 0.1f, Linear()).OnStart(Note("ay.start")))
      .InsertCallback(0.0f, Note("cb0"))
      .PrependInterval(0.1f);
  // The prepended interval moves every earlier item by 0.1 s: a now runs 0.1 to 0.4, b 0.1 to 0.3,
  // the inserted move 0.2 to 0.3, cb1 sits at 0.4 and cb2 at 0.6.
  EXPECT_NEAR(s.Duration(), 0.6f, 1e-6f);
  world.StepFrames(8);
  // Within one frame items run by start time, so a (start 0.1) completes before cb1 (start 0.4)
  // although both fall on frame 4. The sequence's own completion comes after all its items.
  EXPECT_THAT(journal, ElementsAre("seq.start@1", "cb0@1", "ay.start@2", "b.complete@3", "a.complete@4", "cb1@4",
                                   "cb2@6", "seq.complete@6"));
  EXPECT_EQ(a.position(), glm::vec3(1, 2, 0));
  EXPECT_EQ(b.position(), glm::vec3(1, 0, 0));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LaterItemsTakeTheirStartValuesWhenReached) {
  Transform& t = Make("ball");
  std::vector<float> xs;
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(t, 5.0f, 0.2f, Linear())).Append(tweens.MoveX(t, 0.0f, 0.2f, Linear()));
  s.OnUpdate([&] { xs.push_back(t.position().x); });
  world.StepFrames(4);
  // On frame 2 the first move reaches 5 before the second, starting at 0.2 s, takes its start
  // value. The second therefore runs from 5 to 0 and shows 2.5 on frame 3.
  EXPECT_THAT(xs, ElementsAre(2.5f, 5.0f, 2.5f, 0.0f));
}

TEST_F(SequenceTest, ThreeStepChainOfJumpsAndASpeedBasedMove) {
  Transform& ball = Make("plinko", {0, 0, 0});
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.Jump(ball, {-3.5f, 0.3f, 3}, 2.0f, 1, 0.3f))
      .Append(tweens.MoveZ(ball, 5.0f, 10.0f).SetSpeedBased())  // measured now, from z 0: 0.5 s
      .Append(tweens.Jump(ball, {-0.5f, 1, 6}, 2.0f, 1, 0.3f, Linear()))
      .AppendCallback(Note("arrived"));
  // 0.3 + 0.5 + 0.3. Only the length of the middle move is fixed when it is appended; its start
  // value is taken again when it is reached, after the first jump has brought z to 3.
  EXPECT_NEAR(s.Duration(), 1.1f, 1e-5f);
  world.StepFrames(10);
  EXPECT_NEAR(ball.position().z, 5.0f + 2.0f / 3.0f, 1e-5f);  // two thirds into the last jump
  world.Step();
  EXPECT_THAT(journal, ElementsAre("arrived@11"));
  EXPECT_NEAR(glm::distance(ball.position(), glm::vec3(-0.5f, 1, 6)), 0.0f, 1e-5f);
}

// One loop type with the x expected after each update and the journal expected at the end.
struct SequenceLoopCase {
  const char* name;
  LoopType type;
  std::vector<float> xs;
  std::vector<std::string> notes;
};

class SequenceLoopTest : public SequenceTest, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoopTest, LoopsReplayTheTimeline) {
  const SequenceLoopCase& c = GetParam();
  Transform& t = Make("t");
  std::vector<float> xs;
  TweenOptions o;
  o.loops = 2;
  o.loopType = c.type;
  o.onComplete = Note("done");
  Sequence s = tweens.CreateSequence(o);
  s.Append(tweens.MoveX(t, 4.0f, 0.2f, Linear())).AppendCallback(Note("end"));
  s.OnUpdate([&] { xs.push_back(t.position().x); });
  world.StepFrames(5);
  // Five frames are played but four samples expected: two loops of 0.2 s end on frame 4 and the
  // sequence is killed there. Frame 2 shows 4 because a loop boundary belongs to the loop that
  // ends.
  EXPECT_THAT(xs, ::testing::ElementsAreArray(c.xs));
  // The yoyo case has a single "end" because its second loop runs the timeline backward, where
  // callbacks are skipped.
  EXPECT_EQ(journal, c.notes);
}

INSTANTIATE_TEST_SUITE_P(Loops, SequenceLoopTest, ::testing::Values(
    SequenceLoopCase{"Restart", LoopType::Restart, {2, 4, 2, 4}, {"end@2", "end@4", "done@4"}},
    SequenceLoopCase{"Yoyo", LoopType::Yoyo, {2, 4, 2, 0}, {"end@2", "done@4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, RestartRewindsAChainOnOneTargetLatestItemFirst) {
  // There and back again on one axis: a new loop must start from the first move's start value,
  // not from the second move's.
  Transform& t = Make("t");
  TweenOptions o;
  o.loops = 2;
  Sequence s = tweens.CreateSequence(o);
  s.Append(tweens.MoveX(t, 5.0f, 0.2f, Linear())).Append(tweens.MoveX(t, 0.0f, 0.2f, Linear()));
  std::vector<float> xs;
  s.OnUpdate([&] { xs.push_back(t.position().x); });
  world.StepFrames(8);
  // Frame 4 still shows the first loop's end, 0. On frame 5 the second move is put back to 5, then
  // the first to 0, and playing 0.1 s gives 2.5.
  EXPECT_THAT(xs, ElementsAre(2.5f, 5.0f, 2.5f, 0.0f, 2.5f, 5.0f, 2.5f, 0.0f));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillingASequenceKillsItsItems) {
  Transform& t = Make("t");
  Tween move = tweens.MoveX(t, 4.0f, 0.4f, Linear());
  Sequence s = tweens.CreateSequence();
  s.Append(move).AppendCallback(Note("end"));
  s.OnKill(Note("killed"));
  world.StepFrames(2);
  EXPECT_TRUE(move.IsActive());
  EXPECT_TRUE(move.IsNested());
  s.Kill();
  // Killing the sequence changes the child's generation too, so the handle kept from before Append
  // reads as dead.
  EXPECT_FALSE(move.IsActive());
  world.StepFrames(3);
  EXPECT_NEAR(t.position().x, 2.0f, 1e-5f);
  EXPECT_THAT(journal, ElementsAre("killed@2"));
}

TEST_F(SequenceTest, KillingWithCompletionPlaysThroughToTheEnd) {
  Transform& t = Make("t");
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(t, 4.0f, 0.4f, Linear()).OnComplete(Note("move.complete")))
      .AppendCallback(Note("end"))
      .Append(tweens.Scale(t, 3.0f, 1.0f));
  s.OnComplete(Note("seq.complete"));
  world.Step();
  s.Kill(true);
  EXPECT_EQ(t.position().x, 4.0f);
  EXPECT_EQ(t.localScale(), glm::vec3(3));
  // Completion sends the timeline from 0.1 s to its end in one pass, still in item order. The
  // scale, not yet reached, starts and finishes within that same call, all on frame 1.
  EXPECT_THAT(journal, ElementsAre("move.complete@1", "end@1", "seq.complete@1"));
}

TEST_F(SequenceTest, EndlessSequenceCompletesAtTheEndOfItsCurrentLoop) {
  Transform& t = Make("hand");
  TweenOptions o;
  o.loops = -1;
  Sequence s = tweens.CreateSequence(o);
  s.Append(tweens.MoveX(t, 4.0f, 0.4f, Linear())).AppendCallback(Note("end"));
  world.StepFrames(5);  // into the second loop
  EXPECT_NEAR(t.position().x, 1.0f, 1e-5f);
  s.Complete();
  EXPECT_EQ(t.position().x, 4.0f);
  // At 0.5 s the sequence is in its second loop, so Complete cuts the loop count to 2 and plays on
  // to 0.8 s, firing "end" a second time.
  EXPECT_THAT(journal, ElementsAre("end@4", "end@5"));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AnItemWhoseTargetDiesDropsOutAndTheRestPlays) {
  Transform& doomed = Make("doomed");
  Transform& kept = Make("kept");
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(doomed, 4.0f, 0.2f).OnComplete(Note("doomed.complete")))
      .Join(tweens.MoveX(kept, 4.0f, 0.4f, Linear()))
      .AppendCallback(Note("end"));
  world.Step();
  world.DestroyImmediate(&doomed.gameObject());
  world.StepFrames(4);
  // The dead move never reports completion, but its item keeps its place, so the callback stays at
  // 0.4 s.
  EXPECT_THAT(journal, ElementsAre("end@4"));
  EXPECT_EQ(kept.position().x, 4.0f);
}

TEST_F(SequenceTest, SequenceDiesSilentlyWithItsTarget) {
  GameObject& go = world.CreateGameObject("owner");
  TweenOptions o;
  o.target = &go;
  o.onKill = Note("killed");
  Sequence s = tweens.CreateSequence(o);
  s.AppendInterval(1.0f).AppendCallback(Note("end"));
  world.Step();
  world.Destroy(&go);
  // Long enough to pass the 1 s callback, had the sequence survived.
  world.StepFrames(12);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencePlaysItsOwnLoopsInsideTheOuterTimeline) {
  Transform& t = Make("t");
  TweenOptions inner;
  inner.loops = 2;
  Sequence in = tweens.CreateSequence(inner);
  in.Append(tweens.MoveX(t, 1.0f, 0.1f, Linear())).AppendCallback(Note("inner"));
  Sequence out = tweens.CreateSequence();
  out.AppendCallback(Note("outer.start")).Append(in).Append(tweens.MoveY(t, 1.0f, 0.1f, Linear()));
  out.AppendCallback(Note("outer.end"));
  EXPECT_NEAR(out.Duration(), 0.3f, 1e-6f);
  world.StepFrames(4);
  // The inner sequence fills 0 to 0.2 s with its two loops. Frame 2 begins at the end of loop one,
  // whose callback has already run, so only the second loop's fires.
  EXPECT_THAT(journal, ElementsAre("outer.start@1", "inner@1", "inner@2", "outer.end@3"));
  EXPECT_EQ(t.position(), glm::vec3(1, 1, 0));
}

TEST_F(SequenceTest, PrependPutsATweenFirstAndShiftsTheRest) {
  Transform& t = Make("t");
  Sequence s = tweens.CreateSequence();
  s.AppendCallback(Note("was.first")).Append(tweens.MoveX(t, 1.0f, 0.1f));
  s.Prepend(tweens.MoveY(t, 1.0f, 0.2f).OnComplete(Note("prepended"))).PrependCallback(Note("very.first"));
  world.StepFrames(4);
  // The 0.2 s move pushes the old first callback to 0.2 s. A prepended callback has no length: it
  // shifts nothing and goes ahead of items that also start at 0.
  EXPECT_THAT(journal, ElementsAre("very.first@1", "prepended@2", "was.first@2"));
}

TEST_F(SequenceTest, CallbacksOnlySequenceRunsAtOnceOncePerLoop) {
  TweenOptions o;
  o.loops = 3;
  Sequence s = tweens.CreateSequence(o);
  s.AppendCallback(Note("a")).AppendCallback(Note("b"));
  world.StepFrames(2);
  // With a zero-length timeline all loops run in one update; each is marked fresh, which lets
  // callbacks at time 0 fire again.
  EXPECT_THAT(journal, ElementsAre("a@1", "b@1", "a@1", "b@1", "a@1", "b@1"));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, MadePausedWaitsForPlayAndDelayComesFirst) {
  Transform& t = Make("t");
  TweenOptions o;
  o.autoPlay = false;
  o.delay = 0.2f;
  Sequence s = tweens.CreateSequence(o);
  s.Append(tweens.MoveX(t, 1.0f, 0.1f, Linear())).AppendCallback(Note("end"));
  world.StepFrames(3);
  EXPECT_TRUE(journal.empty());
  s.Play();
  world.StepFrames(3);
  // Frames 4 and 5 use up the delay, the sequence starting on frame 5 with no time left to play.
  // Frame 6 plays the 0.1 s move.
  EXPECT_THAT(journal, ElementsAre("end@6"));
}

TEST_F(SequenceTest, RewindAndRestartReplayFromTheStartValues) {
  Transform& t = Make("t", {1, 0, 0});
  TweenOptions o;
  // Without this the sequence would be killed on completion and could not be rewound.
  o.autoKill = false;
  Sequence s = tweens.CreateSequence(o);
  s.Append(tweens.MoveX(t, 5.0f, 0.2f, Linear())).Append(tweens.MoveY(t, 2.0f, 0.2f, Linear()));
  s.AppendCallback(Note("end"));
  world.StepFrames(4);
  EXPECT_EQ(t.position(), glm::vec3(5, 2, 0));
  EXPECT_TRUE(s.IsComplete());
  s.Rewind();
  EXPECT_EQ(t.position(), glm::vec3(1, 0, 0));
  s.Restart();
  world.StepFrames(3);
  EXPECT_EQ(t.position(), glm::vec3(5, 1, 0));
  world.Step();
  EXPECT_THAT(journal, ElementsAre("end@4", "end@8"));
}

TEST_F(SequenceTest, RefusesTweensThatStartedOrBelongElsewhereAndEditsAfterStart) {
  Transform& t = Make("t");
  Tween started = tweens.MoveX(t, 1.0f, 1.0f);
  world.Step();
  Tween fresh = tweens.MoveY(t, 1.0f, 1.0f);
  Sequence first = tweens.CreateSequence();
  Sequence second = tweens.CreateSequence();
  first.Append(started);
  first.Append(fresh);
  second.Append(fresh);
  first.Append(first);
  first.Append(Tween());
  // One warning each for the started tween, the tween already nested, the sequence added to itself
  // and the empty handle.
  EXPECT_EQ(world.log().Count(LogSeverity::Warning, "Sequence:"), 4u);
  EXPECT_NEAR(first.Duration(), 1.0f, 1e-6f);
  world.Step();
  first.AppendCallback(Note("late"));
  EXPECT_TRUE(world.log().Contains(LogSeverity::Warning, "before the sequence starts"));
  fresh.Kill();
  fresh.Pause();
  EXPECT_TRUE(fresh.IsActive());  // the sequence controls it
  EXPECT_EQ(world.log().Count(LogSeverity::Warning, "the tween is in a sequence"), 2u);
  EXPECT_TRUE(first.IsPlaying());
}

TEST_F(SequenceTest, EndlessItemPlaysOnceInsideASequence) {
  Transform& t = Make("t");
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(t, 1.0f, 0.2f).SetLoops(-1));
  // The loop count is cut to 1 on adding; an endless total would otherwise become the item's span.
  EXPECT_NEAR(s.Duration(), 0.2f, 1e-6f);
  EXPECT_TRUE(world.log().Contains(LogSeverity::Warning, "endless loops play once"));
}

}  // namespace
}  // namespace Engine
