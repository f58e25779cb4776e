#pragma once
// An on-off button of the cheat menu: its caption and colour show the state the owner gives it.

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Zephlark::Game::Cheats {

class ToggleCheatButton : public Engine::Behaviour {
 public:
  std::string onText;
  std::string offText;
  glm::vec4 onColor{0.0f, 1.0f, 0.0f, 1.0f};
  glm::vec4 offColor{1.0f, 0.0f, 0.0f, 1.0f};
  Engine::Handle<Engine::Text> buttonText;
  Engine::Handle<Engine::Button> button;

  ToggleCheatButton() { SetFrameMoments(Engine::FrameMoment::None); }

  void SetTexts(std::string on, std::string off);
  // The caption becomes onText or offText, the button's target graphic onColor or offColor.
  void SetDisplayValue(bool isOn);
};

}  // namespace Zephlark::Game::Cheats
