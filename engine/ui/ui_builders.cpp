#include "engine/ui/ui_builders.h"

#include "engine/ui/rect_transform.h"

namespace Engine::UiBuild {

GameObject& Element(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size) {
  GameObject& go = world.CreateGameObject(name, &parent);
  RectTransform& rt = go.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = offset;
  rt.sizeDelta = size;
  return go;
}

Text& Label(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
            int fontSize, glm::vec4 colour) {
  Text& text = Element(world, parent, name, anchor, offset, size).AddComponent<Text>();
  text.fontSize = fontSize;
  text.color = colour;
  text.raycastTarget = false;
  return text;
}

Image& Picture(World& world, Transform& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               glm::vec4 colour) {
  Image& image = Element(world, parent, name, anchor, offset, size).AddComponent<Image>();
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

Image& HorizontalFill(World& world, Transform& parent, const char* name, glm::vec4 colour) {
  GameObject& go = world.CreateGameObject(name, &parent);
  go.AddComponent<RectTransform>().Stretch();
  Image& image = go.AddComponent<Image>();
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Horizontal;
  image.color = colour;
  image.raycastTarget = false;
  image.SetFillAmount(0.0f);
  return image;
}

}  // namespace Engine::UiBuild
