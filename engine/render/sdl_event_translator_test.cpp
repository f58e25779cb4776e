/*
 * Feeds hand-built SDL events to one translator and checks the PlatformEvents that come out. No
 * window or SDL start-up is needed, because Translate reads just the event and its own state. That
 * state lasts through a test, so the order of Feed calls matters: a drag needs its press first,
 * and a reused finger id needs an earlier lift. The fixture's sizes differ by a factor of two,
 * which exposes positions left in window units.
 */
#include "engine/render/sdl_event_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

// A high-DPI portrait window: 360 x 640 window units, 720 x 1280 pixels.
class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  SdlEventTranslatorTest() { translator.SetSizes({360, 640}, {720, 1280}); }

  // A new list for each call, so its size is the number of events this one input produced.
  std::vector<PlatformEvent> Feed(const SDL_Event& e) {
    std::vector<PlatformEvent> out;
    translator.Translate(e, out);
    return out;
  }
  // Motion and button events are different members of the SDL_Event union, so the fields have to
  // be written through the one that matches the type.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    return e;
  }
  // x and y are fractions from 0 to 1 measured from the top left, not pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  SdlEventTranslator translator;
};

TEST_F(SdlEventTranslatorTest, MouseIsPointerZeroInPixelsFromTheBottomLeft) {
  auto down = Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].type, PlatformEventType::PointerDown);
  EXPECT_EQ(down[0].pointerId, MousePointerId);
  // Twice (10, 20) is (20, 40), and the 40 is then measured down from the top edge.
  EXPECT_EQ(down[0].position, glm::vec2(20.0f, 1280.0f - 40.0f));
  EXPECT_TRUE(down[0].pressed);

  auto move = Feed(Mouse(SDL_MOUSEMOTION, 100, 600));
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0].type, PlatformEventType::PointerMove);
  // 600 window units are 1200 pixels from the top, which leaves 1280 - 1200 = 80 from the bottom.
  EXPECT_EQ(move[0].position, glm::vec2(200.0f, 80.0f));
  EXPECT_TRUE(move[0].pressed) << "a drag";

  auto up = Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 600));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].type, PlatformEventType::PointerUp);
  EXPECT_FALSE(up[0].pressed);

  // After the release, motion is still reported but no longer as a drag.
  auto hover = Feed(Mouse(SDL_MOUSEMOTION, 5, 5));
  ASSERT_EQ(hover.size(), 1u);
  EXPECT_FALSE(hover[0].pressed);
}

TEST_F(SdlEventTranslatorTest, IgnoresOtherButtonsTouchCopiesAndUnmatchedReleases) {
  EXPECT_TRUE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)).empty());
  EXPECT_TRUE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(Feed(Mouse(SDL_MOUSEMOTION, 1, 1, 0, SDL_TOUCH_MOUSEID)).empty());
  // Also shows that the two presses ignored above did not mark the mouse as held.
  EXPECT_TRUE(Feed(Mouse(SDL_MOUSEBUTTONUP, 1, 1)).empty()) << "a release whose press went elsewhere";
}

TEST_F(SdlEventTranslatorTest, FingersGetTheSmallestFreeIds) {
  auto first = Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].pointerId, 1);
  // 0.25 * 720 = 180 across, and (1 - 0.75) * 1280 = 320 up.
  EXPECT_EQ(first[0].position, glm::vec2(180.0f, 320.0f));

  // SDL's own id, 42, is lower than 9001 but plays no part: ids follow the order of free slots.
  auto second = Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].pointerId, 2);

  auto moved = Feed(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.0f));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].type, PlatformEventType::PointerMove);
  EXPECT_EQ(moved[0].pointerId, 1);
  // A y of 0 is the top edge, which is the full height of 1280 when counted from the bottom.
  EXPECT_EQ(moved[0].position, glm::vec2(360.0f, 1280.0f));

  auto lifted = Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.0f));
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_EQ(lifted[0].type, PlatformEventType::PointerUp);
  EXPECT_EQ(lifted[0].pointerId, 1);

  // Finger 42 still holds slot 1, so the newcomer gets the slot that 9001 left.
  auto third = Feed(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].pointerId, 1) << "the freed id is reused";
  EXPECT_EQ(translator.ActiveFingers(), 2);

  // Neither a move nor a lift may create a finger; only a down does.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f)).empty()) << "a finger never seen down";
  EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 12345, 0.5f, 0.5f)).empty());
}

TEST_F(SdlEventTranslatorTest, FingersBeyondTheLimitAreIgnoredUntilOneLifts) {
  // SDL ids 100 to 109 take pointer ids 1 to 10 and fill every slot.
  for (int i = 0; i < SdlEventTranslator::MaxFingers; ++i) {
    ASSERT_EQ(Feed(Finger(SDL_FINGERDOWN, 100 + i, 0.5f, 0.5f)).size(), 1u);
  }
  EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f)).empty());
  // Lifting the ignored finger must not free a slot that belongs to another.
  EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 999, 0.5f, 0.5f)).empty());
  Feed(Finger(SDL_FINGERUP, 104, 0.5f, 0.5f));
  auto again = Feed(Finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f));
  ASSERT_EQ(again.size(), 1u);
  // Finger 104 was the fifth down, in slot 4, so its freed pointer id is 4 + 1 = 5.
  EXPECT_EQ(again[0].pointerId, 5);
}

// Holds a mouse button and a finger together, to check both the order of the releases and that
// FocusLost comes last.
TEST_F(SdlEventTranslatorTest, LosingFocusReleasesHeldPointersFirst) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  auto lost = Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_EQ(lost.size(), 3u);
  EXPECT_EQ(lost[0].type, PlatformEventType::PointerUp);
  EXPECT_EQ(lost[0].pointerId, MousePointerId);
  EXPECT_EQ(lost[1].type, PlatformEventType::PointerUp);
  EXPECT_EQ(lost[1].pointerId, 1);
  EXPECT_EQ(lost[2].type, PlatformEventType::FocusLost);
  EXPECT_FALSE(translator.MouseHeld());
  EXPECT_EQ(translator.ActiveFingers(), 0);
  // The user's real release can arrive after the forced one; a second PointerUp would be
  // unmatched.
  EXPECT_TRUE(Feed(Mouse(SDL_MOUSEBUTTONUP, 10, 20)).empty()) << "already released";

  auto gained = Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_EQ(gained.size(), 1u);
  EXPECT_EQ(gained[0].type, PlatformEventType::FocusGained);
}

TEST_F(SdlEventTranslatorTest, QuitAndClosingTheWindowBothQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Both inputs must give one identical Quit, so the caller needs no separate case for closing the
  // window.
  for (const SDL_Event& e : {quit, WindowEvent(SDL_WINDOWEVENT_CLOSE)}) {
    auto out = Feed(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, PlatformEventType::Quit);
  }
}

TEST_F(SdlEventTranslatorTest, KeysCarryTheirNameAndRepeat) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  e.key.repeat = 1;
  auto out = Feed(e);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, PlatformEventType::KeyDown);
  EXPECT_EQ(out[0].key, Key::Space);
  EXPECT_TRUE(out[0].repeat);
  // The same event is reused as a release, so the key stays Space and just the type and repeat
  // flag change.
  e.type = SDL_KEYUP;
  e.key.repeat = 0;
  out = Feed(e);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, PlatformEventType::KeyUp);
  EXPECT_FALSE(out[0].repeat);
}

// Checks both ends of the letter, digit and function key ranges, where a mistake in the offset
// would show. SDLK_F13 and SDLK_CAPSLOCK cover keys that must fall through to Unknown.
TEST(KeyFromSdl, MapsTheKeysTheGameUses) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
    const char* name;
  };
  const Case cases[] = {
      {SDLK_a, Key::A, "A"},          {SDLK_z, Key::Z, "Z"},           {SDLK_0, Key::Num0, "Num0"},
      {SDLK_9, Key::Num9, "Num9"},    {SDLK_F1, Key::F1, "F1"},        {SDLK_F12, Key::F12, "F12"},
      {SDLK_ESCAPE, Key::Escape, "Escape"}, {SDLK_AC_BACK, Key::Escape, "Escape"},
      {SDLK_RETURN, Key::Enter, "Enter"},   {SDLK_KP_ENTER, Key::Enter, "Enter"},
      {SDLK_BACKQUOTE, Key::Backquote, "Backquote"}, {SDLK_LEFT, Key::Left, "Left"},
      {SDLK_RALT, Key::RightAlt, "RightAlt"},        {SDLK_CAPSLOCK, Key::Unknown, "Unknown"},
      {SDLK_F13, Key::Unknown, "Unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << c.name;
    // The name is checked as well, so ToString has to stay in step with the enum.
    EXPECT_STREQ(ToString(KeyFromSdl(c.sdl)), c.name);
  }
  // A value outside the enum must still give a printable name.
  EXPECT_STREQ(ToString(static_cast<Key>(9999)), "Unknown");
}

}  // namespace
}  // namespace Engine
