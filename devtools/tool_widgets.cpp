/*
 * Assembles UI controls from engine components. Each Make function creates an object under the
 * given parent, adds what the control needs and returns its main component for the caller to wire
 * up; nothing is remembered here. All but the canvas start from Element, which places and sizes
 * the object. The button, drop-down and text field also get an image as their target graphic and a
 * child label from Caption.
 */
#include "devtools/tool_widgets.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Zephlark::Game::ToolWidgets {

namespace {

constexpr glm::vec4 ControlColor{0.98f, 0.98f, 1.0f, 1.0f};
constexpr glm::vec4 FieldColor{1.0f, 1.0f, 1.0f, 1.0f};

Engine::GameObject& Element(Engine::World& world, std::string name, Engine::Transform& parent, glm::vec2 position,
                            glm::vec2 size) {
  Engine::GameObject& go = world.CreateGameObject(std::move(name), &parent);
  auto& rect = go.AddComponent<Engine::RectTransform>();
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return go;
}

// A label filling its parent, for captions of controls.
Engine::Text& Caption(Engine::World& world, Engine::GameObject& parent, std::string text, int fontSize) {
  // The name is read back from the parent object, as the callers have already moved their own
  // string into it: "SaveButton" gets a child called "SaveButton Text".
  Engine::GameObject& go = world.CreateGameObject(parent.name() + " Text", &parent.transform());
  // Stretched over the parent, so the label needs no position or size of its own.
  go.AddComponent<Engine::RectTransform>().Stretch();
  auto& label = go.AddComponent<Engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  // The label covers the whole control; if it took presses, it would be hit in place of the
  // control's image beneath it.
  label.raycastTarget = false;
  return label;
}

}  // namespace

// The one element made without Element: it takes no position or size, and its parent may be null,
// whereas Element needs a parent to refer to.
Engine::Canvas& MakeCanvas(Engine::World& world, std::string name, Engine::Transform* parent, int sortOrder) {
  Engine::GameObject& go = world.CreateGameObject(std::move(name), parent);
  auto& canvas = go.AddComponent<Engine::Canvas>();
  canvas.sortOrder = sortOrder;
  return canvas;
}

Engine::Image& MakePanel(Engine::World& world, std::string name, Engine::Transform& parent, glm::vec2 position,
                         glm::vec2 size, glm::vec4 color, bool blocksTaps) {
  Engine::GameObject& go = Element(world, std::move(name), parent, position, size);
  auto& image = go.AddComponent<Engine::Image>();
  image.color = color;
  // With false the panel is only a backdrop, and presses go on to whatever lies behind it.
  image.raycastTarget = blocksTaps;
  return image;
}

Engine::Text& MakeLabel(Engine::World& world, std::string name, Engine::Transform& parent, glm::vec2 position,
                        glm::vec2 size, std::string text, int fontSize) {
  Engine::GameObject& go = Element(world, std::move(name), parent, position, size);
  auto& label = go.AddComponent<Engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  // Text placed over a button or panel must not catch the presses meant for it.
  label.raycastTarget = false;
  return label;
}

Engine::Button& MakeButton(Engine::World& world, std::string name, Engine::Transform& parent, glm::vec2 position,
                           glm::vec2 size, std::string caption) {
  Engine::GameObject& go = Element(world, std::move(name), parent, position, size);
  // The image is both what the player sees and what a press lands on, since the caption lets
  // presses through.
  auto& image = go.AddComponent<Engine::Image>();
  image.color = ControlColor;
  auto& button = go.AddComponent<Engine::Button>();
  button.targetGraphic = image;
  Caption(world, go, std::move(caption), 32);
  return button;
}

Engine::Dropdown& MakeDropdown(Engine::World& world, std::string name, Engine::Transform& parent, glm::vec2 position,
                               glm::vec2 size) {
  Engine::GameObject& go = Element(world, std::move(name), parent, position, size);
  auto& image = go.AddComponent<Engine::Image>();
  image.color = FieldColor;
  auto& dropdown = go.AddComponent<Engine::Dropdown>();
  dropdown.targetGraphic = image;
  // Starts empty because there are no options yet; the drop-down is handed the label to show its
  // choice in.
  dropdown.captionText = Caption(world, go, "", 32);
  return dropdown;
}

Engine::InputField& MakeInputField(Engine::World& world, std::string name, Engine::Transform& parent,
                                   glm::vec2 position, glm::vec2 size) {
  Engine::GameObject& go = Element(world, std::move(name), parent, position, size);
  auto& image = go.AddComponent<Engine::Image>();
  image.color = FieldColor;
  auto& field = go.AddComponent<Engine::InputField>();
  field.targetGraphic = image;
  // The label is created empty and linked to the field, which displays its text through it;
  // callers set the text on the field, not on the label.
  field.textComponent = Caption(world, go, "", 28);
  return field;
}

}  // namespace Zephlark::Game::ToolWidgets
