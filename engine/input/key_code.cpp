/*
 * Converts between KeyCode values and their spelled names through one table indexed by the
 * enumerator's number, so both directions agree as long as the table keeps the enumeration's
 * order.
 */
#include "engine/input/key_code.h"

#include <array>

namespace Engine {

namespace {
// In the order of the enumeration; the static_assert below keeps the two in step.
constexpr std::array<std::string_view, KeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Escape", "Return", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "BackQuote", "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote", "Comma",
    "Period", "Slash",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus",
};
// A name too few leaves the last element empty and fails here, and one too many does not compile.
// Two names swapped in the middle would pass, so a new key's name must go at the enumerator's own
// position.
static_assert(kNames.back() == "KeypadMinus" && static_cast<int>(KeyCode::KeypadMinus) == KeyCodeCount - 1,
              "key names out of step with KeyCode");
}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  int index = static_cast<int>(key);
  // Count has the index KeyCodeCount, one past the table, and so gets the empty view.
  return index >= 0 && index < KeyCodeCount ? kNames[index] : std::string_view{};
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  for (int i = 0; i < KeyCodeCount; ++i) {
    // "None" parses to KeyCode::None, which is a found key and differs from nullopt.
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

}  // namespace Engine
