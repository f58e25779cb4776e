#pragma once
// Small helpers for building UI in code: an anchored element, a label, a picture and a
// horizontal fill bar under a parent. Labels and pictures take no pointer presses (a press on
// them belongs to the control they sit on).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Engine::UiBuild {

// A child element anchored at `anchor` of the parent, offset by `offset`, `size` large.
GameObject& Element(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size);
Text& Label(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
            int fontSize, glm::vec4 colour);
Image& Picture(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               glm::vec4 colour);
// An image stretched over the parent, filled from the left, starting empty.
Image& HorizontalFill(World& world, Transform& parent, const char* name, glm::vec4 colour);

}  // namespace Engine::UiBuild
