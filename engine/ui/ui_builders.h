#pragma once
// Small helpers for building UI in code: an anchored element, a label, a picture, a control with
// its own image, a horizontal fill bar and stretched layers under a parent. Labels and pictures
// take no pointer presses (a press on them belongs to the control they sit on).

#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Engine::UiBuild {

// The pivot of an element placed by its centre (the default).
inline constexpr glm::vec2 CentrePivot{0.5f, 0.5f};

// A child element anchored at `anchor` of the parent, its `pivot` offset by `offset` from there,
// `size` large.
GameObject& Element(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size, glm::vec2 pivot = CentrePivot);
Text& Label(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
            int fontSize, glm::vec4 colour, glm::vec2 pivot = CentrePivot);
Image& Picture(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               glm::vec4 colour, glm::vec2 pivot = CentrePivot);
// An image stretched over the parent, filled from the left, starting empty.
Image& HorizontalFill(World& world, Transform& parent, const char* name, glm::vec4 colour);
// A label stretched over the parent.
Text& StretchedLabel(World& world, Transform& parent, const char* name, int fontSize, glm::vec4 colour);
// An image stretched over the parent that takes the presses, so nothing under it is hit.
Image& Backdrop(World& world, Transform& parent, const char* name, glm::vec4 colour);

// An element with an image in `colour` that is the target graphic of a control `C` (a button,
// toggle, drop-down or input field) on the same object.
template <class C>
C& Control(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
           glm::vec4 colour, glm::vec2 pivot = CentrePivot) {
  static_assert(std::is_base_of_v<Selectable, C>, "a control is a selectable");
  GameObject& go = Element(world, parent, name, anchor, offset, size, pivot);
  Image& image = go.AddComponent<Image>();
  image.color = colour;
  C& control = go.AddComponent<C>();
  control.targetGraphic = &image;
  return control;
}

}  // namespace Engine::UiBuild
