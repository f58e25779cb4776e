#pragma once
// Keyboard keys the game can ask about (developer cheats, the debug console), and their names as
// content files spell them ("F1", "BackQuote", "LeftShift").

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class KeyCode : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Escape, Return, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
  BackQuote, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadEnter, KeypadPlus, KeypadMinus,
  Count  // not a key: the number of key codes
};

constexpr int KeyCodeCount = static_cast<int>(KeyCode::Count);

// The key's name as written in content ("A", "Alpha1", "F12"); "None" for None, "" for Count.
std::string_view KeyCodeName(KeyCode key);
// The key of that name (exact case), or nothing for an unknown name.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace Engine
