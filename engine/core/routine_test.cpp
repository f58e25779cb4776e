/*
 * Runs routines on a world stepped by hand and checks the frame on which each wait ends. The
 * host's coroutines append text and frame number to one log, and the tests compare that log after
 * a set number of steps. Other tests cover what ends a routine early: a stop by handle, a
 * deactivated or destroyed host, an exception. The last one works on bare coroutine handles,
 * without a world.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Engine {
namespace {

struct Host : Behaviour {
  std::vector<std::string> log;
  int64_t Frame() const { return world().time().frameCount(); }
  void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); }

  Routine Waits(float seconds) {
    Mark("start");
    co_await WaitForSeconds(seconds);
    Mark("game");
  }
  Routine WaitsReal(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    Mark("real");
  }
  Routine Frames() {
    co_await NextFrame();
    Mark("next");
    co_await EndOfFrame();
    Mark("end");
    co_await EndOfFrame();
    Mark("end");
  }
  // The condition reads the flag through the pointer on later frames, so the flag must outlive the
  // wait.
  Routine Until(const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    Mark("until");
  }
  Routine Forever() {
    while (true) {
      co_await NextFrame();
      Mark("tick");
    }
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  }
  Routine WaitsFor(RoutineHandle other) {
    co_await WaitForRoutine(other);
    Mark("joined");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() : host(world.CreateGameObject("host").AddComponent<Host>()) {}
  // Declared before host because members are built in declaration order and host is created inside
  // this world.
  World world;  // 1/60 s frames
  Host& host;
};

TEST_F(RoutineTest, GameTimeWaitEndsOnTheExpectedFrameAndPausesWithTimeScale) {
  host.StartRoutine(host.Waits(1.5f));
  world.StepFrames(89);
  // The start mark carries frame 0: a routine runs up to its first wait inside StartRoutine. 1.5 s
  // is 10,800,000 ticks, or 90 frames of 120,000, so 89 steps are one short.
  EXPECT_EQ(host.log, std::vector<std::string>{"start@0"});
  world.Step();
  EXPECT_EQ(host.log.back(), "game@90");

  host.log.clear();
  host.StartRoutine(host.Waits(0.5f));
  host.StartRoutine(host.WaitsReal(0.5f));
  world.time().SetTimeScale(0);
  world.StepFrames(60);
  // Both waits last 30 frames from frame 90. The real one ends at 120 despite the zero scale; the
  // game one gains nothing until frame 150 and ends at 180.
  EXPECT_EQ(host.log, (std::vector<std::string>{"start@90", "real@120"}));
  world.time().SetTimeScale(1);
  world.StepFrames(30);
  EXPECT_EQ(host.log.back(), "game@180");
}

TEST_F(RoutineTest, NextFrameEndOfFrameAndUntil) {
  bool flag = false;
  host.StartRoutine(host.Frames());
  host.StartRoutine(host.Until(&flag));
  world.StepFrames(3);
  // The first EndOfFrame is awaited during frame 1 and ends in it; the second is awaited at the
  // end of frame 1, so it holds until frame 2.
  EXPECT_EQ(host.log, (std::vector<std::string>{"next@1", "end@1", "end@2"}));
  flag = true;
  world.Step();
  EXPECT_EQ(host.log.back(), "until@4");
}

TEST_F(RoutineTest, StopByHandleAndEndWithHostOrDeactivation) {
  RoutineHandle h = host.StartRoutine(host.Forever());
  world.StepFrames(2);
  host.StopRoutine(h);
  world.StepFrames(2);
  EXPECT_EQ(host.log.size(), 2u);
  EXPECT_FALSE(world.IsRoutineRunning(h));

  RoutineHandle joined = host.StartRoutine(host.Forever());
  host.StartRoutine(host.WaitsFor(joined));
  world.Step();
  host.gameObject().SetActive(false);
  EXPECT_EQ(world.RoutineCount(), 0u);
  host.gameObject().SetActive(true);

  host.StartRoutine(host.Forever());
  world.Destroy(&host.gameObject());
  // Destroy only queues the host, so a step must pass before its routine is gone.
  world.Step();
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitForRoutineResumesAfterTheOtherEnds) {
  RoutineHandle first = host.StartRoutine(host.Waits(0.1f));
  host.StartRoutine(host.WaitsFor(first));
  world.StepFrames(10);
  ASSERT_GE(host.log.size(), 3u);
  EXPECT_EQ(host.log[1].substr(0, 4), "game");
  EXPECT_EQ(host.log[2].substr(0, 6), "joined");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALoggedError) {
  host.StartRoutine(host.Throws());
  world.StepFrames(2);
  EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "routine failed"));
  EXPECT_EQ(world.RoutineCount(), 0u);
}

Routine Counting(int* runs) {
  ++*runs;
  co_return;
}

// A routine's frame goes back to a cache when it ends; the next routine of its size takes it, so
// starting one every time something happens allocates nothing.
TEST(RoutineFrames, TheFrameOfARoutineThatEndedServesTheNextOfItsSize) {
  int runs = 0;
  std::coroutine_handle<Routine::promise_type> first = Counting(&runs).Release();
  void* frame = first.address();
  // The routine is created suspended, so its body runs only here. It suspends again at its end,
  // and since Release gave up ownership, the test must destroy it.
  first.resume();
  first.destroy();
  std::coroutine_handle<Routine::promise_type> second = Counting(&runs).Release();
  EXPECT_EQ(second.address(), frame);
  second.resume();
  EXPECT_EQ(runs, 2) << "a frame used again runs as a new one";
  second.destroy();
}

}  // namespace
}  // namespace Engine
