#pragma once
// Draws the UI's icons (ui_icon.h) with a few ImGui draw-list shapes each: flat colours with one
// darker and one lighter shade, like the pictures of a flat-shaded phone game. Each icon has its
// own colours as a white-based sprite would, multiplied by the image's tint: a white tint shows them
// as they are, a gold tint makes the coin gold, a faded canvas group fades the whole icon.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ui_icon.h"

struct ImDrawList;
struct ImFont;

namespace Engine {

// Draws `icon` in the box from `min` to `max`, in ImGui's pixels (origin top-left, y down). Square
// icons take the largest centred square; the hand and the badge take the whole box. `font` draws the
// coin's "$" (none: the coin has no sign); `cornerRadius` rounds the badge (0: a quarter of its
// smaller side). Nothing is drawn outside the box.
void PaintUiIcon(ImDrawList& draw, ImFont* font, UiIcon icon, glm::vec2 min, glm::vec2 max, const glm::vec4& tint,
                 float cornerRadius = 0.0f);

}  // namespace Engine
