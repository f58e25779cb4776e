// The window's events reach the game as a player's input: pointers, keys, the screen, and the
// pause while the window is away.

#include "engine/render/input_bridge.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

// The pressed flag follows from the type, so a test cannot build a release that still claims to be
// held.
PlatformEvent Pointer(PlatformEventType type, int id, glm::vec2 at) {
  return {.type = type, .pointerId = id, .position = at, .pressed = type != PlatformEventType::PointerUp};
}
PlatformEvent KeyEvent(PlatformEventType type, Key key, bool repeat = false) {
  return {.type = type, .key = key, .repeat = repeat};
}
PlatformEvent Of(PlatformEventType type) { return {.type = type}; }

// The order of the members matters: bridge keeps a reference to world, and input is fetched from
// it, so world has to be constructed first.
class InputBridgeTest : public ::testing::Test {
 protected:
  World world;
  InputBridge bridge{world};
  Input& input = world.Service<Input>();

  // Feed only queues pointers and keys; the Step after it lets the world take them in, so what a
  // test checks after Frame is the state of that one frame.
  void Frame(std::vector<PlatformEvent> events) {
    bridge.Feed(events);
    world.Step();
  }
};

TEST_F(InputBridgeTest, PointersArriveWithTheirIdsAndPixelPositions) {
  Frame({Pointer(PlatformEventType::PointerDown, 2, {100, 200})});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  Frame({Pointer(PlatformEventType::PointerMove, 2, {130, 190})});
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(130, 190));
  // The delta is measured from the press in the frame before: 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, -10));
  Frame({Pointer(PlatformEventType::PointerUp, 2, {130, 190})});
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputBridgeTest, KeysMapOntoTheGamesKeyCodesAndRepeatsAreDropped) {
  struct Case {
    Key key;
    KeyCode code;
  };
  // Both ends of the letter, digit and function key runs are here because those are mapped by
  // offset; a gap or shift in either enum would show at the far end.
  const Case cases[] = {{Key::A, KeyCode::A},           {Key::Z, KeyCode::Z},          {Key::Num0, KeyCode::Alpha0},
                        {Key::Num9, KeyCode::Alpha9},   {Key::F1, KeyCode::F1},        {Key::F12, KeyCode::F12},
                        {Key::Enter, KeyCode::Return},  {Key::Backquote, KeyCode::BackQuote},
                        {Key::Left, KeyCode::LeftArrow}, {Key::RightCtrl, KeyCode::RightControl},
                        {Key::Unknown, KeyCode::None}};
  for (const Case& c : cases) EXPECT_EQ(InputBridge::ToKeyCode(c.key), c.code) << ToString(c.key);

  Frame({KeyEvent(PlatformEventType::KeyDown, Key::Backquote)});
  EXPECT_TRUE(input.GetKeyDown(KeyCode::BackQuote));
  Frame({KeyEvent(PlatformEventType::KeyDown, Key::Backquote, true)});
  // The repeat never reached Input, so this frame has no new press, yet the key still counts as
  // held because no release came.
  EXPECT_FALSE(input.GetKeyDown(KeyCode::BackQuote));
  EXPECT_TRUE(input.GetKey(KeyCode::BackQuote));
  Frame({KeyEvent(PlatformEventType::KeyUp, Key::Backquote)});
  EXPECT_TRUE(input.GetKeyUp(KeyCode::BackQuote));
}

TEST_F(InputBridgeTest, TheScreenFollowsTheWindow) {
  bridge.SetScreen({1080, 1920}, 0.0f);
  EXPECT_EQ(world.Service<Screen>().width(), 1080);
  // A window that reports a density of 0 gets the fallback.
  EXPECT_EQ(world.Service<Screen>().dpi(), Screen::FallbackDpi);
  // No Step is needed here, since a resize goes straight to the Screen instead of through the
  // Input queue.
  bridge.Feed(PlatformEvent{.type = PlatformEventType::Resize, .size = {540, 960}});
  EXPECT_EQ(world.Service<Screen>().height(), 960);
}

TEST_F(InputBridgeTest, LosingFocusPausesAndRegainingItResumesAtTheScaleItHad) {
  // Half speed rather than the default 1, so that a resume which merely reset the scale would fail
  // the last check.
  world.time().SetTimeScale(0.5f);
  Frame({Of(PlatformEventType::FocusLost)});
  EXPECT_TRUE(bridge.PausedByFocus());
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  const float pausedAt = world.time().time();
  world.StepFrames(10);
  EXPECT_EQ(world.time().time(), pausedAt) << "game time stands still";
  Frame({Of(PlatformEventType::FocusLost)});  // a second loss changes nothing
  Frame({Of(PlatformEventType::FocusGained)});
  EXPECT_FALSE(bridge.PausedByFocus());
  // Had the second loss saved the scale again, this would be 0.
  EXPECT_EQ(world.time().timeScale(), 0.5f);
}

TEST_F(InputBridgeTest, APointerTakenAwayWithTheFocusDoesNotClick) {
  Canvas& canvas = world.CreateGameObject("canvas").AddComponent<Canvas>();
  canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
  GameObject& go = world.CreateGameObject("button", &canvas.transform());
  auto& rt = go.AddComponent<RectTransform>();
  // With anchors and pivot in the bottom-left corner and one unit per pixel, the button covers 0
  // to 200 on both axes, so a pointer at (50, 50) is on it.
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.sizeDelta = {200, 200};
  go.AddComponent<Image>();
  int clicks = 0;
  go.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

  Frame({Pointer(PlatformEventType::PointerDown, 0, {50, 50})});
  // What the window reports when it loses focus with the mouse held: the release, then the loss.
  Frame({Pointer(PlatformEventType::PointerUp, 0, {50, 50}), Of(PlatformEventType::FocusLost)});
  // One more frame, so that a click delivered late would be counted too.
  world.Step();
  EXPECT_EQ(clicks, 0);
  Frame({Of(PlatformEventType::FocusGained)});
  Frame({Pointer(PlatformEventType::PointerDown, 0, {50, 50})});
  // No focus loss follows in this batch, so Feed passes the release on as a real one.
  Frame({Pointer(PlatformEventType::PointerUp, 0, {50, 50})});
  EXPECT_EQ(clicks, 1) << "an ordinary release still clicks";
}

}  // namespace
}  // namespace Engine
