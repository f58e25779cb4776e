/*
 * Follows pointer events from the input queue to the listeners of a gesture handler, and on to an
 * object steered by them. The fixture puts the handler on an invisible area that fills a canvas;
 * its Down, Move and Up helpers queue one event and step one frame, so each event is handled
 * before the next. Listeners write their calls to a shared journal, which most tests compare in
 * full, order included. The steering tests read the object's position instead.
 */
#include <cmath>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/input/runner_controller.h"
#include "framework/input/single_pointer_runner_input_handler.h"

namespace Zephlark::Orlimo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float Row = 600.0f;  // every gesture runs along this screen row (pixels)

// Writes "name.Start", "name.Drag(x,y)" (inches, two decimals) and "name.End" into a journal.
class JournalListener : public ISinglePointerRunnerInputListener {
 public:
  JournalListener(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {}
  void OnInputStart() override { Note("Start"); }
  void OnDrag(glm::vec2 drag) override {
    Note(fmt::format("Drag({:.2f},{:.2f})", drag.x, drag.y));
    if (onDrag) onDrag();
  }
  void OnInputEnd() override { Note("End"); }

  // Optional hook that runs after the drag is noted; a test uses it to throw or to remove a
  // listener in the middle of a pass.
  std::function<void()> onDrag;

 private:
  void Note(const std::string& what) { _journal.push_back(_name + "." + what); }
  std::string _name;
  std::vector<std::string>& _journal;
};

// A listener that is a component, so the handler can tell when it has been destroyed.
class ListenerComponent : public Engine::Behaviour, public ISinglePointerRunnerInputListener {
 public:
  explicit ListenerComponent(std::vector<std::string>& journal) : _journal(journal) {
    SetFrameMoments(Engine::FrameMoment::None);
  }
  void OnInputStart() override { _journal.push_back(name() + ".Start"); }
  void OnDrag(glm::vec2) override { _journal.push_back(name() + ".Drag"); }
  void OnInputEnd() override { _journal.push_back(name() + ".End"); }

 private:
  std::vector<std::string>& _journal;
};

class PointerInputTest : public ::testing::Test {
 protected:
  PointerInputTest() {
    // 12 per second times 0.1 s reaches 1: a steered object lands on its target each frame.
    world.SetManualFrameTime(0.1f);
    // At this density 160 pixels are half an inch, which the expected drags in most tests rely on.
    screen.SetReportedDpi(320.0f);
    Engine::Canvas& canvas = world.CreateGameObject("canvas").AddComponent<Engine::Canvas>();
    canvas.scaleMode = Engine::CanvasScaleMode::ConstantPixelSize;  // canvas units are pixels
    _canvas = &canvas;
    Engine::GameObject& area = world.CreateGameObject("playArea", &canvas.transform());
    // Fills the canvas, so a press on the gesture row lands here unless something is drawn over
    // it.
    area.AddComponent<Engine::RectTransform>().Stretch();
    area.AddComponent<Engine::Image>().color.w = 0.0f;  // invisible, still hit by the pointer
    handler = &area.AddComponent<SinglePointerRunnerInputHandler>();
  }

  // A button drawn over the play area at the given screen box.
  Engine::Button& ButtonOver(glm::vec2 min, glm::vec2 size) {
    Engine::GameObject& go = world.CreateGameObject("button", &_canvas->transform());
    auto& rt = go.AddComponent<Engine::RectTransform>();
    // With anchors and pivot all at the same corner, the anchored position is the box's minimum
    // corner in pixels.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = min;
    rt.sizeDelta = size;
    Engine::Button& button = go.AddComponent<Engine::Button>();
    button.targetGraphic = &go.AddComponent<Engine::Image>();
    return button;
  }

  // A steered object at `position`, listening to the handler.
  RunnerController& Runner(glm::vec3 position) {
    // The handler is assigned inside the scope, before the runner starts up. A runner that starts
    // without one logs a warning and does not steer.
    Engine::World::BuildScope scope(world);
    Engine::GameObject& go = world.CreateGameObject("runner");
    go.transform().SetPosition(position);
    RunnerController& runner = go.AddComponent<RunnerController>();
    runner.singlePointerRunnerInputHandler = handler;
    return runner;
  }

  // Each call queues one pointer event at x on the gesture row and steps one frame.
  void Down(float x, int id = 0) { input.QueuePointerDown(id, {x, Row}); world.Step(); }
  void Move(float x, int id = 0) { input.QueuePointerMove(id, {x, Row}); world.Step(); }
  void Up(float x, int id = 0) { input.QueuePointerUp(id, {x, Row}); world.Step(); }

  // A plain listener owned by the test; it outlives the world, whose end still closes a gesture.
  JournalListener& Listener(const std::string& name) { return _listeners.emplace_back(name, journal); }

  std::vector<std::string> journal;
  // A deque, because adding at its end leaves references to earlier elements valid, and both the
  // tests and the handler keep addresses of listeners.
  std::deque<JournalListener> _listeners;
  Engine::World world;
  // These references are taken from the world, so they have to be declared after it.
  Engine::Input& input = world.Service<Engine::Input>();
  Engine::EventSystem& events = world.Service<Engine::EventSystem>();
  Engine::Screen& screen = world.Service<Engine::Screen>();
  SinglePointerRunnerInputHandler* handler = nullptr;

 private:
  Engine::Canvas* _canvas = nullptr;
};

TEST_F(PointerInputTest, DragSteersInInchesAndRepivotsAtTheLimits) {
  struct Step {
    float toPx;
    float expectedX;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // 320 dots per inch, sensitivity 5.5, limits -4.5..4.5, press at 100 px.
  const Case cases[] = {
      {"half an inch right, then past the right limit and back",
       {{260, 2.75f}, {420, 4.5f}, {388, 4.5f - 0.55f}}},
      {"past the left limit and back", {{-220, -4.5f}, {-188, -4.5f + 0.55f}}},
      {"pushing further past a limit stays there", {{420, 4.5f}, {740, 4.5f}, {708, 3.95f}}},
  };
  // From 100 to 260 px is 0.5 inch, and 0.5 * 5.5 = 2.75. At 420 px, one inch would give 5.5, so
  // the target stops at 4.5 and the pivot moves there. Going back 32 px is 0.1 inch, which takes
  // 0.55 off the limit at once. At 740 px the pivot moves again, to two inches, so 708 px gives
  // 3.95 as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunnerController& runner = Runner({0.0f, 1.0f, 7.0f});
    Engine::Handle<RunnerController> handle(&runner);
    Down(100);
    for (const Step& s : c.steps) {
      Move(s.toPx);
      EXPECT_NEAR(runner.transform().position().x, s.expectedX, 1e-4f) << "after dragging to " << s.toPx;
    }
    const float beforeRelease = runner.transform().position().x;
    // The release reports the same travel as the last move, so the target is computed again to the
    // same value, even after the pivot has moved.
    Up(c.steps.back().toPx);
    world.Step();
    EXPECT_NEAR(runner.transform().position().x, beforeRelease, 1e-4f) << "the release keeps the last target";
    EXPECT_EQ(runner.transform().position().y, 1.0f);
    EXPECT_EQ(runner.transform().position().z, 7.0f);
    // Removed at once, so the next case starts with a fresh runner at x 0 and no leftover
    // listener.
    world.DestroyImmediate(&runner.gameObject());
    EXPECT_EQ(handler->ListenerCount(), 0) << "a destroyed runner leaves the handler";
  }
}

TEST_F(PointerInputTest, TheObjectEasesTowardsItsTargetAtTheLerpSpeed) {
  world.SetManualFrameTime(1.0f / 60.0f);
  RunnerController& runner = Runner({0.0f, 0.0f, 0.0f});
  Down(100);
  Move(260);  // target 2.75; this frame covers 12/60 of the way
  EXPECT_NEAR(runner.transform().position().x, 0.55f, 1e-4f);
  world.Step();
  // The gap left is 2.75 - 0.55 = 2.2, and each frame closes a fifth of what remains.
  EXPECT_NEAR(runner.transform().position().x, 0.55f + 2.2f * 0.2f, 1e-4f);
  Up(260);
  // Each frame leaves 0.8 of the gap, so after 200 frames it is far below the tolerance.
  world.StepFrames(200);
  EXPECT_NEAR(runner.transform().position().x, 2.75f, 1e-4f) << "it keeps going after the release";
}

TEST_F(PointerInputTest, ListenersHearTheGestureLastAddedFirstAndTheReleaseEndsEachInTurn) {
  JournalListener& a = Listener("a");
  JournalListener& b = Listener("b");
  handler->AddListener(&a);
  handler->AddListener(&b);
  Down(100);
  EXPECT_TRUE(handler->Input());
  Move(260);
  // A move goes round all listeners, but a release finishes one listener, last drag and then end,
  // before it turns to the next.
  Up(420);
  EXPECT_FALSE(handler->Input());
  EXPECT_THAT(journal, ElementsAre("b.Start", "a.Start", "b.Drag(0.50,0.00)", "a.Drag(0.50,0.00)", "b.Drag(1.00,0.00)",
                                   "b.End", "a.Drag(1.00,0.00)", "a.End"));
}

TEST_F(PointerInputTest, ADragBelowTheThresholdIsReportedOnlyByTheRelease) {
  JournalListener& a = Listener("a");
  handler->AddListener(&a);
  Down(100);
  Move(104);  // under the event system's drag threshold: a tap that wobbles
  EXPECT_THAT(journal, ElementsAre("a.Start"));
  // The release reports the travel even though no drag was ever recognised: 4 / 320 is 0.0125
  // inch, written as 0.01.
  Up(104);
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.Drag(0.01,0.00)", "a.End"));
}

TEST_F(PointerInputTest, AListenerJoiningOrLeavingMidGestureGetsStartOrEndAtOnce) {
  JournalListener& a = Listener("a");
  JournalListener& late = Listener("late");
  handler->AddListener(&a);
  handler->AddListener(&late);
  handler->RemoveListener(&late);  // no gesture: no end
  EXPECT_THAT(journal, IsEmpty());

  Down(100);
  handler->AddListener(&late);
  EXPECT_THAT(journal, ElementsAre("a.Start", "late.Start"));
  journal.clear();
  Move(260);
  // The leaving listener gets its end right away, without a last drag, and hears nothing of the
  // release below.
  handler->RemoveListener(&a);
  Up(260);
  EXPECT_THAT(journal, ElementsAre("late.Drag(0.50,0.00)", "a.Drag(0.50,0.00)", "a.End", "late.Drag(0.50,0.00)",
                                   "late.End"));
}

TEST_F(PointerInputTest, DisablingTheHandlerMidGestureEndsItWithAZeroDrag) {
  JournalListener& a = Listener("a");
  JournalListener& b = Listener("b");
  handler->AddListener(&a);
  handler->AddListener(&b);
  Down(100);
  Move(260);
  journal.clear();
  // Each listener is finished in turn, as on a release, but the drag before the end is zero rather
  // than the 0.50 travelled so far.
  handler->SetEnabled(false);
  EXPECT_FALSE(handler->Input());
  EXPECT_THAT(journal, ElementsAre("b.Drag(0.00,0.00)", "b.End", "a.Drag(0.00,0.00)", "a.End"));
  journal.clear();

  // The finger is still down. Enabling the handler again does not pick the old press up, so
  // neither the next move nor the release may reach the listeners.
  Move(300);
  handler->SetEnabled(true);
  Move(340);
  Up(340);
  EXPECT_THAT(journal, IsEmpty()) << "the rest of the ended gesture is ignored, also after re-enabling";
  Down(500);
  EXPECT_THAT(journal, ElementsAre("b.Start", "a.Start")) << "a new press is followed again";
}

TEST_F(PointerInputTest, OnlyTheFirstFingerSteersAndASecondStaysIgnoredAfterTheFirstLifts) {
  JournalListener& a = Listener("a");
  handler->AddListener(&a);
  Down(100, 0);
  Down(500, 1);
  Move(660, 1);
  Move(260, 0);
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.Drag(0.50,0.00)"));
  Up(260, 0);
  journal.clear();

  // The finger that is still down is not promoted when the first one lifts; its press was passed
  // over and stays so.
  Move(820, 1);
  EXPECT_THAT(journal, IsEmpty()) << "the second finger's drags after the first lifted are ignored";
  Up(820, 1);
  EXPECT_THAT(journal, IsEmpty()) << "and so is its release";

  Down(100, 2);
  // Travel is measured from this finger's own press: (420 - 100) / 320 = 1 inch.
  Move(420, 2);
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.Drag(1.00,0.00)")) << "a fresh press after the gesture is followed";
}

TEST_F(PointerInputTest, PointersTheUiTookDoNotSteer) {
  JournalListener& a = Listener("a");
  handler->AddListener(&a);
  // The box covers x from 0 to 200 and y from 550 to 650, so a press at 100 hits the button and
  // one at 300 reaches the play area.
  ButtonOver({0, Row - 50}, {200, 100});  // drawn over the play area, left end of the row

  Down(100, 0);  // on the button
  Move(400, 0);  // dragged off it onto the play area: still the button's pointer
  EXPECT_TRUE(events.PressStartedOverUI(0));
  EXPECT_FALSE(handler->Input());
  Down(300, 1);  // a finger on the play area is followed, as if it were the first
  Move(460, 1);
  // Lifting the button's finger adds nothing to the journal; the last drag and the end come from
  // finger 1.
  Up(400, 0);
  Up(460, 1);
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.Drag(0.50,0.00)", "a.Drag(0.50,0.00)", "a.End"));
}

TEST_F(PointerInputTest, APointerThePlatformCancelsEndsTheGesture) {
  JournalListener& a = Listener("a");
  handler->AddListener(&a);
  Down(100);
  Move(260);
  // A cancel carries no position, so the last drag repeats the travel known so far, 0.50, where
  // disabling the handler reports zero.
  input.QueuePointerCancel(0);
  world.Step();
  EXPECT_FALSE(handler->Input());
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.Drag(0.50,0.00)", "a.Drag(0.50,0.00)", "a.End"));
}

TEST_F(PointerInputTest, TheDragIsMeasuredInInchesOfTheScreensDensity) {
  struct Case {
    float reportedDpi;
    float travelPx;
    const char* expected;
  };
  const Case cases[] = {
      {320.0f, 160.0f, "a.Drag(0.50,0.00)"},
      {96.0f, 48.0f, "a.Drag(0.50,0.00)"},
      {0.0f, Engine::Screen::FallbackDpi, "a.Drag(1.00,0.00)"},  // no density reported: the fallback
      {std::nanf(""), Engine::Screen::FallbackDpi / 4, "a.Drag(0.25,0.00)"},
  };
  JournalListener& a = Listener("a");
  handler->AddListener(&a);
  // A density of zero and one that is not a number both fall back to FallbackDpi, so a quarter of
  // that many pixels is 0.25 inch. Each expected drag appears twice, once for the move and once
  // for the release.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reportedDpi);
    screen.SetReportedDpi(c.reportedDpi);
    journal.clear();
    Down(100);
    Move(100 + c.travelPx);
    Up(100 + c.travelPx);
    EXPECT_THAT(journal, ElementsAre("a.Start", c.expected, c.expected, "a.End"));
  }
  // The vertical travel is measured too (the runner ignores it).
  journal.clear();
  input.QueuePointerDown(0, {100, 100});
  world.Step();
  // The density from the last case is still in force, so four times the fallback is a travel of 4
  // inches, and upward counts as positive.
  input.QueuePointerMove(0, {100, 100 + 4 * Engine::Screen::FallbackDpi});
  world.Step();
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.Drag(0.00,4.00)"));
}

TEST_F(PointerInputTest, AFailingOrRemovedListenerDoesNotStopTheOthers) {
  JournalListener& first = Listener("first");
  JournalListener& quitter = Listener("quitter");
  JournalListener& thrower = Listener("thrower");
  handler->AddListener(&first);
  handler->AddListener(&quitter);
  handler->AddListener(&thrower);
  // The handler has to catch this itself: the error is logged and the two listeners after this one
  // still get their drag.
  thrower.onDrag = [] { throw std::runtime_error("boom"); };
  // The listener removes itself while the handler is going through the list. It gets its end
  // inside that same pass, and "first", which comes after it, must not be skipped.
  quitter.onDrag = [&] { handler->RemoveListener(&quitter); };
  Down(100);
  Move(260);
  EXPECT_THAT(journal, ElementsAre("thrower.Start", "quitter.Start", "first.Start", "thrower.Drag(0.50,0.00)",
                                   "quitter.Drag(0.50,0.00)", "quitter.End", "first.Drag(0.50,0.00)"));
  EXPECT_TRUE(world.log().Contains(Engine::LogSeverity::Error, "OnDrag failed: boom"));
  // Throwing does not cost a listener its place; only the one that removed itself is gone.
  EXPECT_EQ(handler->ListenerCount(), 2);
}

TEST_F(PointerInputTest, ADestroyedListenerComponentIsSkipped) {
  auto& kept = world.CreateGameObject("kept").AddComponent<ListenerComponent>(journal);
  auto& doomed = world.CreateGameObject("doomed").AddComponent<ListenerComponent>(journal);
  handler->AddListener(&kept);
  handler->AddListener(&doomed);
  Down(100);
  // Destroyed in the middle of the gesture: it gets no end, and the later passes step over its
  // entry.
  world.DestroyImmediate(&doomed.gameObject());
  Move(260);
  Up(260);
  EXPECT_THAT(journal, ElementsAre("doomed.Start", "kept.Start", "kept.Drag", "kept.Drag", "kept.End"));
  EXPECT_EQ(handler->ListenerCount(), 2) << "dropped at the next add or remove, not during a pass";
  // This removes "kept" and clears the dead entry with it, so the count drops from 2 to 0. The
  // gesture is over, so no second end is written.
  handler->RemoveListener(&kept);
  EXPECT_EQ(handler->ListenerCount(), 0);
}

TEST_F(PointerInputTest, ARunnerWithNoHandlerSaysSoAndStaysPut) {
  Engine::GameObject& go = world.CreateGameObject("lost");
  {
    Engine::World::BuildScope scope(world);
    go.transform().SetPosition({1.0f, 0.0f, 0.0f});
    // The handler field stays null. The fixture's own handler is in the world and follows the
    // gesture below, but this runner is not attached to it and does not move.
    go.AddComponent<RunnerController>();
  }
  EXPECT_TRUE(world.log().Contains(Engine::LogSeverity::Warning, "singlePointerRunnerInputHandler is not set"));
  Down(100);
  Move(420);
  EXPECT_EQ(go.transform().position().x, 1.0f);
}

}  // namespace
}  // namespace Zephlark::Orlimo
