/*
 * Turns a Key into its printable name by using the enum value as an index into a fixed table.
 */
#include "engine/render/platform_event.h"

#include <array>

namespace Engine {

namespace {

// Entries must keep the order of Key: a name left out would shift the later ones and leave a null
// at the end.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> KeyNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Enter", "Space", "Backspace", "Tab", "Backquote", "Minus", "Equals",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
};

}  // namespace

const char* ToString(Key key) {
  // A negative value wraps to a huge size_t, so one comparison covers both ends.
  auto index = static_cast<size_t>(key);
  return index < KeyNames.size() ? KeyNames[index] : "Unknown";
}

}  // namespace Engine
