/*
 * Turns batches of window events into calls on the world's Input and Screen services and on its
 * clock. Feed walks a batch in order and hands each event to Apply; only Feed can see an event's
 * neighbours, so it decides whether a release counts as a cancel. Pause and Resume share _paused
 * and the saved time scale.
 */
#include "engine/render/input_bridge.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace Engine {

// Letters, digits and function keys are mapped by their distance from the start of their run, so
// both enums must keep these runs unbroken and in the same order. Key::Num9 is 9 past Key::Num0
// and so becomes KeyCode::Alpha0 + 9.
KeyCode InputBridge::ToKeyCode(Key key) {
  const int k = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - static_cast<int>(Key::A)));
  if (key >= Key::Num0 && key <= Key::Num9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - static_cast<int>(Key::Num0)));
  }
  if (key >= Key::F1 && key <= Key::F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - static_cast<int>(Key::F1)));
  switch (key) {
    case Key::Escape: return KeyCode::Escape;
    case Key::Enter: return KeyCode::Return;
    case Key::Space: return KeyCode::Space;
    case Key::Backspace: return KeyCode::Backspace;
    case Key::Tab: return KeyCode::Tab;
    case Key::Backquote: return KeyCode::BackQuote;
    case Key::Minus: return KeyCode::Minus;
    case Key::Equals: return KeyCode::Equals;
    case Key::Left: return KeyCode::LeftArrow;
    case Key::Right: return KeyCode::RightArrow;
    case Key::Up: return KeyCode::UpArrow;
    case Key::Down: return KeyCode::DownArrow;
    case Key::LeftShift: return KeyCode::LeftShift;
    case Key::RightShift: return KeyCode::RightShift;
    case Key::LeftCtrl: return KeyCode::LeftControl;
    case Key::RightCtrl: return KeyCode::RightControl;
    case Key::LeftAlt: return KeyCode::LeftAlt;
    case Key::RightAlt: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

void InputBridge::SetScreen(glm::ivec2 drawablePixels, float dpi) {
  Screen& screen = _world.Service<Screen>();
  screen.SetSize(drawablePixels.x, drawablePixels.y);
  screen.SetReportedDpi(dpi);
}

void InputBridge::Feed(std::span<const PlatformEvent> events) {
  for (size_t i = 0; i < events.size(); ++i) {
    // The window releases held pointers just before it reports the focus lost: those releases
    // are the platform taking the pointers away, not the player lifting a finger.
    bool cancel = false;
    if (events[i].type == PlatformEventType::PointerUp) {
      // Looks past the whole run of releases, so Up, Up, FocusLost cancels both pointers: j stops
      // at 2 from i = 0 and from i = 1. A run that ends with the batch counts as ordinary
      // releases, so the loss must arrive in the same Feed call.
      size_t j = i;
      while (j < events.size() && events[j].type == PlatformEventType::PointerUp) ++j;
      cancel = j < events.size() && events[j].type == PlatformEventType::FocusLost;
    }
    Apply(events[i], cancel);
  }
}

void InputBridge::Apply(const PlatformEvent& e, bool cancelInsteadOfUp) {
  Input& input = _world.Service<Input>();
  switch (e.type) {
    case PlatformEventType::PointerDown: input.QueuePointerDown(e.pointerId, e.position); break;
    case PlatformEventType::PointerMove: input.QueuePointerMove(e.pointerId, e.position); break;
    case PlatformEventType::PointerUp:
      if (cancelInsteadOfUp) {
        input.QueuePointerCancel(e.pointerId);
      } else {
        input.QueuePointerUp(e.pointerId, e.position);
      }
      break;
    case PlatformEventType::KeyDown:
    case PlatformEventType::KeyUp: {
      const KeyCode code = ToKeyCode(e.key);
      // Keys without a code stop here, and so do auto-repeats, which would otherwise queue a fresh
      // press while the key is held.
      if (code == KeyCode::None || e.repeat) break;
      if (e.type == PlatformEventType::KeyDown) {
        input.QueueKeyDown(code);
      } else {
        input.QueueKeyUp(code);
      }
      break;
    }
    case PlatformEventType::Resize: _world.Service<Screen>().SetSize(e.size.x, e.size.y); break;
    case PlatformEventType::FocusLost: Pause(); break;
    case PlatformEventType::FocusGained: Resume(); break;
    case PlatformEventType::Quit: break;
  }
}

void InputBridge::Pause() {
  // A second loss must not save the scale again: it would store the 0 set below, and Resume would
  // leave the clock stopped.
  if (_paused) return;
  _paused = true;
  _scaleBeforePause = _world.time().timeScale();
  _world.time().SetTimeScale(0.0f);
}

void InputBridge::Resume() {
  // Without this, a focus gain with no loss before it could overwrite a 0 the game had set itself.
  if (!_paused) return;
  _paused = false;
  // A menu that changed the scale while the window was away (a cheat menu's pause) keeps its say.
  if (_world.time().timeScale() == 0.0f) _world.time().SetTimeScale(_scaleBeforePause);
}

}  // namespace Engine
