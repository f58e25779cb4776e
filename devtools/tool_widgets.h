#pragma once
// Plain building blocks for the developer tools' canvases, made in code: a canvas, a panel, a
// label, a button with a caption, a drop-down and a one-line text field. Every element is anchored
// at its parent's centre; positions and sizes are in canvas units (720 x 1280 reference, y up).

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {
class Button;
class Canvas;
class Dropdown;
class GameObject;
class Image;
class InputField;
class Text;
class Transform;
class World;
}  // namespace Engine

namespace Zephlark::Game::ToolWidgets {

// A root canvas (or one under `parent`) scaled from the portrait reference resolution.
Engine::Canvas& MakeCanvas(Engine::World& world, std::string name, Engine::Transform* parent, int sortOrder);
// A filled rectangle; `blocksTaps` makes it take the presses that land on it.
Engine::Image& MakePanel(Engine::World& world, std::string name, Engine::Transform& parent, glm::vec2 position,
                         glm::vec2 size, glm::vec4 color, bool blocksTaps = true);
// A text that lets presses through.
Engine::Text& MakeLabel(Engine::World& world, std::string name, Engine::Transform& parent, glm::vec2 position,
                        glm::vec2 size, std::string text, int fontSize = 32);
// A button whose image is its target graphic, with its caption as a child label.
Engine::Button& MakeButton(Engine::World& world, std::string name, Engine::Transform& parent, glm::vec2 position,
                           glm::vec2 size, std::string caption);
// A drop-down with no options yet, showing the chosen option in a child label.
Engine::Dropdown& MakeDropdown(Engine::World& world, std::string name, Engine::Transform& parent, glm::vec2 position,
                               glm::vec2 size);
// A text field with its text in a child label.
Engine::InputField& MakeInputField(Engine::World& world, std::string name, Engine::Transform& parent,
                                   glm::vec2 position, glm::vec2 size);

}  // namespace Zephlark::Game::ToolWidgets
