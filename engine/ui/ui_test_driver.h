#pragma once
// Drives the UI through the real input path, for tests of menus and controls: events are queued on
// Input and whole frames are stepped, so the routing, the frame order and the listeners run as
// they do in play. Positions are screen pixels, origin at the bottom left.

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Engine {

class Button;
class World;

// Presses at `screenPosition`, steps a frame, releases there and steps another frame. Returns the
// element whose click handler received the click, or an empty handle when nothing was clicked.
Handle<GameObject> ClickAt(World& world, glm::vec2 screenPosition, int pointerId = 0);
// Clicks the centre of the button's screen rectangle; true when the button's click went off (it
// was interactable, and nothing covering it there took the click instead, as with a finger).
bool Press(Button& button, int pointerId = 0);
// Presses at `from`, moves to `to` in `steps` frames, then releases at `to` (one frame each).
void DragPointer(World& world, glm::vec2 from, glm::vec2 to, int steps = 5, int pointerId = 0);

}  // namespace Engine
