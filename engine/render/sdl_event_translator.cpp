/*
 * Converts each SDL event into zero or more PlatformEvents appended to the caller's list. Mouse
 * and finger positions go through separate conversions into the same bottom-left pixel space,
 * using the sizes last given to SetSizes. The translator remembers whether the left button is held
 * and which fingers are down. That state lets it drop unmatched presses and releases, keep a
 * finger's id steady from touch to lift, and release whatever is held when focus goes.
 */
#include "engine/render/sdl_event_translator.h"

#include <SDL.h>
#include <glm/common.hpp>

namespace Engine {

void SdlEventTranslator::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // At least 1 in each direction, because FromWindow divides by the window size and a zero would
  // break it.
  _window = glm::max(windowSize, glm::ivec2(1));
  _drawable = glm::max(drawableSize, glm::ivec2(1));
}

int SdlEventTranslator::ActiveFingers() const {
  int count = 0;
  for (const Finger& f : _fingers) count += f.used ? 1 : 0;
  return count;
}

int SdlEventTranslator::FingerSlot(int64_t fingerId) const {
  for (int i = 0; i < MaxFingers; ++i) {
    // Both tests matter: lifting a finger clears `used` but leaves its old sdlId in the slot.
    if (_fingers[i].used && _fingers[i].sdlId == fingerId) return i;
  }
  return -1;
}

// Scales window units to pixels and flips y. With a 360 x 640 window drawn at 720 x 1280, (10, 20)
// becomes (20, 1280 - 40) = (20, 1240).
glm::vec2 SdlEventTranslator::FromWindow(float x, float y) const {
  float sx = static_cast<float>(_drawable.x) / static_cast<float>(_window.x);
  float sy = static_cast<float>(_drawable.y) / static_cast<float>(_window.y);
  return {x * sx, static_cast<float>(_drawable.y) - y * sy};
}

// SDL gives touches as fractions of the window from its top left, so the window size is not
// needed. At 720 x 1280, (0.25, 0.75) becomes (180, 320).
glm::vec2 SdlEventTranslator::FromNormalised(float x, float y) const {
  return {x * static_cast<float>(_drawable.x), (1.0f - y) * static_cast<float>(_drawable.y)};
}

// A drag must not stay held while the window is away: whoever tracks it gets its release first.
void SdlEventTranslator::ReleaseAll(std::vector<PlatformEvent>& out) {
  // Clearing the flag also makes Translate drop the real button release if it arrives later. The
  // position sent is the last one seen.
  if (_mouseHeld) {
    _mouseHeld = false;
    out.push_back({.type = PlatformEventType::PointerUp, .pointerId = MousePointerId, .position = _mousePosition});
  }
  // Fingers follow the mouse in slot order, under the same slot + 1 ids they went down with.
  for (int i = 0; i < MaxFingers; ++i) {
    if (!_fingers[i].used) continue;
    _fingers[i].used = false;
    out.push_back({.type = PlatformEventType::PointerUp, .pointerId = i + 1, .position = _fingers[i].position});
  }
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.push_back({.type = PlatformEventType::Quit});
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      // Releases go out before FocusLost, so listeners finish their drags first. If a window focus
      // event follows as well, nothing is held any more and it adds just a second FocusLost.
      ReleaseAll(out);
      out.push_back({.type = PlatformEventType::FocusLost});
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      out.push_back({.type = PlatformEventType::FocusGained});
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          ReleaseAll(out);
          out.push_back({.type = PlatformEventType::FocusLost});
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.push_back({.type = PlatformEventType::FocusGained});
          return;
        case SDL_WINDOWEVENT_CLOSE:
          out.push_back({.type = PlatformEventType::Quit});
          return;
        // Other window events, resizes among them, produce nothing here.
        default:
          return;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches already arrive as fingers.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // `down` equal to the held state means no change: a press while held or a release while not
      // held.
      if (down == _mouseHeld) return;  // a release whose press went elsewhere, or a double press
      _mouseHeld = down;
      // The position is taken from the button event itself, since a press may come without any
      // motion before it.
      _mousePosition = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      out.push_back({.type = down ? PlatformEventType::PointerDown : PlatformEventType::PointerUp,
                     .pointerId = MousePointerId,
                     .position = _mousePosition,
                     .pressed = down});
      return;
    }
    // Motion is reported with the button up too; `pressed` tells a drag from a hover.
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      _mousePosition = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      out.push_back({.type = PlatformEventType::PointerMove,
                     .pointerId = MousePointerId,
                     .position = _mousePosition,
                     .pressed = _mouseHeld});
      return;
    case SDL_FINGERDOWN: {
      // A second down for a finger already tracked would otherwise take another slot under the
      // same SDL id.
      if (FingerSlot(event.tfinger.fingerId) >= 0) return;
      // The lowest free slot is taken and its index + 1 becomes the pointer id. If slot 0 is free
      // while slot 1 is in use, the new finger gets id 1.
      for (int i = 0; i < MaxFingers; ++i) {
        if (_fingers[i].used) continue;
        _fingers[i] = {true, event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y)};
        out.push_back({.type = PlatformEventType::PointerDown,
                       .pointerId = i + 1,
                       .position = _fingers[i].position,
                       .pressed = true});
        return;
      }
      return;  // more fingers than we track
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int slot = FingerSlot(event.tfinger.fingerId);
      // Covers fingers turned away at the limit and those ReleaseAll has already let go.
      if (slot < 0) return;
      bool up = event.type == SDL_FINGERUP;
      _fingers[slot].position = FromNormalised(event.tfinger.x, event.tfinger.y);
      // Freed after the position is updated. The slot keeps that position, so the event below can
      // still read it.
      if (up) _fingers[slot].used = false;
      out.push_back({.type = up ? PlatformEventType::PointerUp : PlatformEventType::PointerMove,
                     .pointerId = slot + 1,
                     .position = _fingers[slot].position,
                     .pressed = !up});
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Keys without a mapping are passed on as Key::Unknown, and held-down repeats are passed on
      // with `repeat` set.
      out.push_back({.type = event.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp,
                     .key = KeyFromSdl(event.key.keysym.sym),
                     .repeat = event.key.repeat != 0});
      return;
    default:
      return;
  }
}

// The three ranges are mapped by offset, so SDLK_c gives Key::A + 2. This needs A to Z, Num0 to
// Num9 and F1 to F12 to stay consecutive in Key; inserting a value inside a run would shift the
// keys after it.
Key KeyFromSdl(int32_t code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  // These codes have no useful order, so each is listed. Left and right modifiers stay separate,
  // while both Enter keys become one.
  switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_AC_BACK: return Key::Escape;  // the phone's back button
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKQUOTE: return Key::Backquote;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    // Includes function keys above F12, which the range test leaves out.
    default: return Key::Unknown;
  }
}

}  // namespace Engine
