#pragma once
// What the window reports each frame, in a form that knows nothing of SDL: pointers (mouse and
// fingers), keys, resizes, focus and quit. Positions are in drawable pixels with the origin at the
// BOTTOM-LEFT corner, y up, the same space the UI drawer's rectangles use.

#include <glm/vec2.hpp>

namespace Engine {

enum class PlatformEventType {
  PointerDown,
  PointerMove,
  PointerUp,
  KeyDown,
  KeyUp,
  Resize,
  FocusLost,
  FocusGained,
  Quit,
};

// The keys the game and its developer menus use; anything else arrives as Unknown.
enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Escape, Enter, Space, Backspace, Tab, Backquote, Minus, Equals,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Count,
};

// The key's name ("A", "Num1", "Escape", ...); "Unknown" for out-of-range values.
const char* ToString(Key key);

// The mouse is pointer 0; fingers get the smallest free id from 1 while they touch.
inline constexpr int MousePointerId = 0;

struct PlatformEvent {
  PlatformEventType type = PlatformEventType::Quit;
  // Pointer events: which pointer, where (pixels, bottom-left origin), and whether it is held.
  int pointerId = MousePointerId;
  glm::vec2 position{0.0f};
  bool pressed = false;
  // Key events; `repeat` is set for the auto-repeat of a held key.
  Key key = Key::Unknown;
  bool repeat = false;
  // Resize: the new drawable size in pixels.
  glm::ivec2 size{0};
};

}  // namespace Engine
