/*
 * Creates UI objects with their layout and colour already set. Elements of a fixed size go through
 * Element, which pins them to one anchor point, while layers covering the parent go through
 * StretchedElement. Each call adds a new child and returns a reference to it or to its component,
 * so the caller can adjust it further.
 */
#include "engine/ui/ui_builders.h"

#include "engine/ui/rect_transform.h"

namespace Engine::UiBuild {

namespace {

GameObject& StretchedElement(World& world, Transform& parent, const char* name) {
  GameObject& go = world.CreateGameObject(name, &parent);
  go.AddComponent<RectTransform>().Stretch();
  return go;
}

}  // namespace

GameObject& Element(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size, glm::vec2 pivot) {
  GameObject& go = world.CreateGameObject(name, &parent);
  RectTransform& rt = go.AddComponent<RectTransform>();
  // Equal anchors span nothing, so sizeDelta is the full size whatever the parent measures. Anchor
  // and pivot (1, 1) with offset (-10, -10) leave a 10-unit gap to the parent's top-right corner.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.anchoredPosition = offset;
  rt.sizeDelta = size;
  return go;
}

Text& Label(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
            int fontSize, glm::vec4 colour, glm::vec2 pivot) {
  Text& text = Element(world, parent, name, anchor, offset, size, pivot).AddComponent<Text>();
  text.fontSize = fontSize;
  text.color = colour;
  text.raycastTarget = false;
  return text;
}

Image& Picture(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               glm::vec4 colour, glm::vec2 pivot) {
  Image& image = Element(world, parent, name, anchor, offset, size, pivot).AddComponent<Image>();
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

Image& HorizontalFill(World& world, Transform& parent, const char* name, glm::vec4 colour) {
  Image& image = StretchedElement(world, parent, name).AddComponent<Image>();
  // The fill amount has an effect only on Filled images; the default fillOrigin of 0 makes the bar
  // grow from the left.
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Horizontal;
  image.color = colour;
  image.raycastTarget = false;
  // The amount defaults to 1, so the bar would otherwise start full.
  image.SetFillAmount(0.0f);
  return image;
}

Text& StretchedLabel(World& world, Transform& parent, const char* name, int fontSize, glm::vec4 colour) {
  Text& text = StretchedElement(world, parent, name).AddComponent<Text>();
  text.fontSize = fontSize;
  text.color = colour;
  text.raycastTarget = false;
  return text;
}

Image& Backdrop(World& world, Transform& parent, const char* name, glm::vec4 colour) {
  // raycastTarget is left at its default of true here, unlike in the other builders, so the layer
  // takes presses.
  Image& image = StretchedElement(world, parent, name).AddComponent<Image>();
  image.color = colour;
  return image;
}

}  // namespace Engine::UiBuild
