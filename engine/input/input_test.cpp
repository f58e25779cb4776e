/*
 * Checks how queued input turns into what a frame reads. The usual path is to queue presses,
 * moves, text or releases, call Step on the world to take them into one frame, then read keys,
 * touches, mouse, typed text or pointer events back. State carries from one Step to the next
 * within a test, so the order of queueing and stepping is part of what is checked. The later tests
 * cover key names, screen defaults and the density fallback, and a tap whose recorded events are
 * replayed into a second world and must give identical frames.
 */
#include "engine/input/input.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/screen.h"

namespace Engine {
namespace {

// GoogleTest builds a new fixture for each test, so held keys and live touches never leak from one
// test to the next.
class InputTest : public ::testing::Test {
 protected:
  World world;
  // Bound from world, so it must stay declared after it: members are initialised in declaration
  // order.
  Input& input = world.Service<Input>();

  // The phase of the touch of that pointer this frame, or "none".
  std::string PhaseOf(int pointerId) const {
    const Touch* t = input.FindTouch(pointerId);
    if (!t) return "none";
    // There is no default case, so a compiler that checks switches over enums can point here when
    // a phase is added.
    switch (t->phase) {
      case TouchPhase::Began: return "Began";
      case TouchPhase::Moved: return "Moved";
      case TouchPhase::Stationary: return "Stationary";
      case TouchPhase::Ended: return "Ended";
      case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
  }
};

// Each row: what is queued before the frame, then what the frame reads for the key.
struct KeyFrame {
  std::vector<std::pair<bool, KeyCode>> queued;  // true = down, false = up
  // down and up are true for the single frame of the change, while held lasts from the press until
  // the release.
  bool down, held, up;
};

TEST_F(InputTest, KeyDownHeldAndUpAcrossFrames) {
  // The rows run in sequence on one world, so each expectation depends on the rows above it;
  // inserting or reordering a row changes what later ones should read.
  const std::vector<KeyFrame> script = {
      {{}, false, false, false},
      {{{true, KeyCode::F1}}, true, true, false},
      {{}, false, true, false},
      {{{true, KeyCode::F1}}, false, true, false},  // auto-repeat while held: not a new press
      {{{false, KeyCode::F1}}, false, false, true},
      {{}, false, false, false},
      {{{false, KeyCode::F1}}, false, false, false},  // release of a key that is not held
      // Pressed and released between two frames: the press shows on one frame, the release on the next.
      {{{true, KeyCode::F1}, {false, KeyCode::F1}}, true, true, false},
      {{}, false, false, true},
      {{}, false, false, false},
  };
  for (size_t frame = 0; frame < script.size(); ++frame) {
    for (auto [isDown, key] : script[frame].queued) isDown ? input.QueueKeyDown(key) : input.QueueKeyUp(key);
    world.Step();
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(input.GetKeyDown(KeyCode::F1), script[frame].down);
    EXPECT_EQ(input.GetKey(KeyCode::F1), script[frame].held);
    EXPECT_EQ(input.GetKeyUp(KeyCode::F1), script[frame].up);
    // F2 is never queued, so this catches a press of F1 spilling over to another key.
    EXPECT_FALSE(input.GetKey(KeyCode::F2));
  }
}

TEST_F(InputTest, KeysAreIndependentAndNoneIsNeverHeld) {
  input.QueueKeyDown(KeyCode::LeftShift);
  input.QueueKeyDown(KeyCode::BackQuote);
  input.QueueKeyDown(KeyCode::None);
  // The press needs a frame of its own: with press and release queued before the same Step, the
  // release would show only one frame later and GetKeyUp below would still be false.
  world.Step();
  input.QueueKeyUp(KeyCode::LeftShift);
  world.Step();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftShift));
  EXPECT_TRUE(input.GetKey(KeyCode::BackQuote));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::BackQuote));
  EXPECT_FALSE(input.GetKey(KeyCode::None));
  // BackQuote alone keeps this true. Its press was a frame earlier, so anyKeyDown is already
  // false.
  EXPECT_TRUE(input.anyKey());
  EXPECT_FALSE(input.anyKeyDown());
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  input.QueuePointerDown(3, {100, 200});
  world.Step();
  // ASSERT rather than EXPECT, because the next line dereferences FindTouch, which returns null
  // when the pointer has no touch.
  ASSERT_EQ(PhaseOf(3), "Began");
  EXPECT_EQ(input.FindTouch(3)->pressPosition, glm::vec2(100, 200));

  world.Step();
  EXPECT_EQ(PhaseOf(3), "Stationary");

  input.QueuePointerMove(3, {110, 200});
  input.QueuePointerMove(3, {130, 190});
  world.Step();
  ASSERT_EQ(PhaseOf(3), "Moved");
  // The delta runs from the previous frame's position to the last one queued: (130, 190) - (100,
  // 200) = (30, -10).
  EXPECT_EQ(input.FindTouch(3)->deltaPosition, glm::vec2(30, -10));  // both moves of the frame
  EXPECT_EQ(input.FindTouch(3)->position, glm::vec2(130, 190));

  input.QueuePointerMove(3, {130, 190});  // no travel: stays Stationary
  world.Step();
  ASSERT_EQ(PhaseOf(3), "Stationary");
  EXPECT_EQ(input.FindTouch(3)->deltaPosition, glm::vec2(0, 0));

  input.QueuePointerUp(3, {135, 190});
  world.Step();
  ASSERT_EQ(PhaseOf(3), "Ended");
  // The release carries a position of its own, which still counts as travel: 135 - 130 = 5.
  EXPECT_EQ(input.FindTouch(3)->deltaPosition, glm::vec2(5, 0));
  EXPECT_EQ(input.touchCount(), 1);

  world.Step();
  EXPECT_EQ(PhaseOf(3), "none");
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ATapShorterThanAFrameSpreadsOverTwoFrames) {
  input.QueuePointerDown(1, {10, 10});
  input.QueuePointerMove(1, {20, 10});
  input.QueuePointerUp(1, {20, 10});
  input.QueuePointerDown(2, {50, 50});  // another finger is not held back
  world.Step();
  ASSERT_EQ(PhaseOf(1), "Began");
  // The move queued behind the press waits together with the release, so the first frame still
  // reads the press position and the second gets the whole delta, 20 - 10 = 10.
  EXPECT_EQ(input.FindTouch(1)->position, glm::vec2(10, 10));
  EXPECT_EQ(PhaseOf(2), "Began");
  world.Step();
  ASSERT_EQ(PhaseOf(1), "Ended");
  EXPECT_EQ(input.FindTouch(1)->deltaPosition, glm::vec2(10, 0));
  EXPECT_EQ(PhaseOf(2), "Stationary");
  world.Step();
  EXPECT_EQ(PhaseOf(1), "none");
}

TEST_F(InputTest, TouchesKeepPressOrderAndCancelEndsWithoutMoving) {
  input.QueuePointerDown(4, {1, 1});
  world.Step();
  input.QueuePointerDown(0, {2, 2});
  input.QueuePointerMove(4, {9, 9});
  world.Step();
  ASSERT_EQ(input.touchCount(), 2);
  // The index follows the order of pressing, not the pointer id: 4 was pressed a frame before 0.
  EXPECT_EQ(input.GetTouch(0).fingerId, 4);
  EXPECT_EQ(input.GetTouch(1).fingerId, 0);
  input.QueuePointerCancel(4);
  world.Step();
  ASSERT_EQ(PhaseOf(4), "Canceled");
  // A cancel brings no position, so the touch stays where the last move left it.
  EXPECT_EQ(input.FindTouch(4)->position, glm::vec2(9, 9));
  world.Step();
  ASSERT_EQ(input.touchCount(), 1);
  // Once touch 4 is gone the later touch moves down to index 0, so an index does not identify a
  // finger across frames; fingerId does.
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, MouseFollowsPointerZero) {
  input.QueuePointerMove(0, {40, 60});  // hovering: position only
  world.Step();
  EXPECT_EQ(input.mousePosition(), glm::vec2(40, 60));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.touchCount(), 0);

  input.QueuePointerDown(1, {500, 500});  // another pointer is not the mouse
  input.QueuePointerDown(0, {50, 70});
  world.Step();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  // Pointer 1 is down, but a pointer id is not a button number: it must not press mouse button 1.
  EXPECT_FALSE(input.GetMouseButtonDown(1));
  EXPECT_EQ(input.mousePosition(), glm::vec2(50, 70));

  world.Step();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));

  input.QueuePointerUp(0, {55, 75});
  world.Step();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(55, 75));
  world.Step();
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(55, 75));  // kept after the release
}

TEST_F(InputTest, ReleaseOfAnUnknownPointerIsIgnored) {
  input.QueuePointerUp(7, {1, 1});
  input.QueuePointerCancel(8);
  input.QueuePointerMove(9, {1, 1});
  world.Step();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(input.FramePointerEvents().empty());
  EXPECT_FALSE(input.GetMouseButtonUp(0));

  // A second release of the same pointer does nothing either.
  input.QueuePointerDown(7, {1, 1});
  world.Step();
  input.QueuePointerUp(7, {1, 1});
  world.Step();
  // Queued while the touch is still listed as Ended, so being listed is not enough for a release
  // to count.
  input.QueuePointerUp(7, {1, 1});
  world.Step();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(input.FramePointerEvents().empty());
  // Events of unknown pointers are dropped silently, unlike negative ids, which log a warning.
  EXPECT_EQ(world.log().Count(LogSeverity::Warning), 0u);
}

TEST_F(InputTest, NegativePointerIdsAreRefusedWithAWarning) {
  input.QueuePointerDown(-1, {1, 1});
  world.Step();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(world.log().Contains(LogSeverity::Warning, "negative pointer id -1"));
}

TEST_F(InputTest, FramePointerEventsListTheChangesInOrder) {
  input.QueuePointerDown(0, {0, 0});
  input.QueuePointerDown(1, {5, 5});
  // Gives the presses their own frame, so the list read below holds only the move and the release.
  world.Step();
  input.QueuePointerMove(1, {8, 9});
  input.QueuePointerUp(0, {0, 0});
  world.Step();
  const auto& events = input.FramePointerEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, PointerEventKind::Move);
  EXPECT_EQ(events[0].pointerId, 1);
  // Measured from where pointer 1 was pressed: (8, 9) - (5, 5) = (3, 4).
  EXPECT_EQ(events[0].delta, glm::vec2(3, 4));
  EXPECT_EQ(events[1].kind, PointerEventKind::Up);
  EXPECT_EQ(events[1].pointerId, 0);
}

TEST_F(InputTest, InputStringKeepsTypingOrderWithBackspaceAndReturn) {
  input.QueueText("ab");
  input.QueueKeyDown(KeyCode::Backspace);
  input.QueueText("c");
  input.QueueKeyDown(KeyCode::Return);
  world.Step();
  // Text and key presses share one order: Backspace adds \b and Return adds \n at the point where
  // they were typed.
  EXPECT_EQ(input.inputString(), "ab\bc\n");
  world.Step();
  EXPECT_EQ(input.inputString(), "");
}

TEST_F(InputTest, InputBeforeTheFirstFrameIsNotVisibleYet) {
  input.QueueKeyDown(KeyCode::Space);
  input.QueuePointerDown(0, {1, 1});
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(KeyCodeTest, EveryNameParsesBackToItsKey) {
  // Starts at 0, so None must round-trip through its name too; Count is left out because its name
  // is empty.
  for (int i = 0; i < KeyCodeCount; ++i) {
    auto key = static_cast<KeyCode>(i);
    std::string_view name = KeyCodeName(key);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(ParseKeyCode(name), key) << name;
  }
  EXPECT_EQ(ParseKeyCode("BackQuote"), KeyCode::BackQuote);
  EXPECT_EQ(ParseKeyCode("F12"), KeyCode::F12);
  EXPECT_EQ(ParseKeyCode("backquote"), std::nullopt);
  EXPECT_EQ(ParseKeyCode("F13"), std::nullopt);
  EXPECT_EQ(ParseKeyCode(""), std::nullopt);
}

TEST(ScreenTest, DefaultsAndDensityFallback) {
  World world;
  Screen& screen = world.Service<Screen>();
  EXPECT_EQ(screen.width(), 720);
  EXPECT_EQ(screen.height(), 1280);
  const struct {
    float reported;
    float dpi;
  } cases[] = {
      {0.0f, Screen::FallbackDpi},
      {-3.0f, Screen::FallbackDpi},
      {std::numeric_limits<float>::quiet_NaN(), Screen::FallbackDpi},
      {std::numeric_limits<float>::infinity(), Screen::FallbackDpi},
      {320.0f, 320.0f},
  };
  for (const auto& c : cases) {
    screen.SetReportedDpi(c.reported);
    EXPECT_EQ(screen.dpi(), c.dpi) << c.reported;
  }
  // Both zero and negative sizes are raised to 1.
  screen.SetSize(0, -5);
  EXPECT_EQ(screen.width(), 1);
  EXPECT_EQ(screen.height(), 1);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// What a frame's input reads, in one comparable line: the pointer changes, the touches, the keys.
std::string FrameInput(const Input& input) {
  std::string out;
  for (const PointerEvent& e : input.FramePointerEvents()) {
    out += std::to_string(static_cast<int>(e.kind)) + ":" + std::to_string(e.pointerId) + "@" +
           std::to_string(e.position.x) + "," + std::to_string(e.position.y) + " ";
  }
  out += "| touches " + std::to_string(input.touchCount());
  // Space is the only key the test below presses; another key used there would have to be added
  // here to be compared.
  out += input.GetKey(KeyCode::Space) ? " space" : "";
  return out + " '" + input.inputString() + "'";
}

TEST(InputTapTest, TheTapSeesWhatTheQueueAcceptsAndQueueingItAgainPlaysTheSameFrames) {
  World recorded;
  Input& input = recorded.Service<Input>();
  // One list per frame. The first must exist before any Step, because the tap writes to the last
  // list as soon as an event is queued.
  std::vector<std::vector<QueuedInput>> tapped(1);
  input.SetTap([&](const QueuedInput& e) { tapped.back().push_back(e); });
  std::vector<std::string> seen;
  auto frame = [&] {
    recorded.Step();
    seen.push_back(FrameInput(input));
    // Opened after the Step, so whatever is queued next belongs to the next frame. tapped
    // therefore has one list more than seen.
    tapped.emplace_back();
  };
  input.QueuePointerDown(1, {10, 20});
  input.QueuePointerDown(-1, {0, 0});  // refused: not tapped either
  input.QueueKeyDown(KeyCode::None);   // refused
  input.QueuePointerMove(1, {15, 20});
  input.QueueKeyDown(KeyCode::Space);
  frame();
  input.QueuePointerMove(1, {30, 25});
  input.QueueText("é");
  frame();
  input.QueuePointerUp(1, {31, 25});
  input.QueueKeyUp(KeyCode::Space);
  input.QueuePointerDown(2, {5, 5});
  input.QueuePointerCancel(2);
  frame();
  // Nothing new is queued for the last two frames; they let what outlasts the third, such as an
  // ended touch, run out, and the replay has to match there as well.
  frame();
  frame();
  // Five events were queued and two refused, leaving the press, the move and Space, so the move
  // sits at index 1.
  ASSERT_EQ(tapped[0].size(), 3u) << "the refused events are not handed on";
  EXPECT_EQ(tapped[0][1].kind, QueuedInputKind::PointerMove);
  EXPECT_EQ(tapped[0][1].position, glm::vec2(15, 20));
  EXPECT_EQ(tapped[1][1].text, "é");
  ASSERT_EQ(tapped[2].size(), 4u);
  EXPECT_EQ(tapped[2][3].kind, QueuedInputKind::PointerCancel);

  // Fed back frame by frame through Queue, the same events give the same frames.
  World replayed;
  Input& again = replayed.Service<Input>();
  for (size_t i = 0; i < seen.size(); ++i) {
    // All events of a frame go in before its Step: the grouping matters as much as the order,
    // since phases and deltas are worked out per frame.
    for (const QueuedInput& e : tapped[i]) again.Queue(e);
    replayed.Step();
    EXPECT_EQ(FrameInput(again), seen[i]) << "frame " << i;
  }
  input.SetTap(nullptr);
  input.QueuePointerDown(3, {1, 1});
  // The last list was opened by the final frame() and nothing was queued until the tap was
  // removed, so an event here could only come from pointer 3.
  EXPECT_TRUE(tapped.back().empty()) << "a removed tap sees nothing";
}

}  // namespace
}  // namespace Engine
