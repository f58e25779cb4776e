#pragma once
// The cheat menu's command line: the send button emits CommandEvent with the typed line split at
// every single blank (so two blanks in a row give an empty word).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace Zephlark::Game::Cheats {

class CheatCommandSender : public Engine::Behaviour {
 public:
  Engine::Handle<Engine::InputField> commandInput;
  Engine::Handle<Engine::Button> sendCommandButton;

  CheatCommandSender() { SetFrameMoments(Engine::FrameMoment::None); }

  // Binds the send button.
  void OnCreated() override;
  void OnDestroyed() override;
  void SendCommand();

  // "a  b" -> {"a", "", "b"}; "" -> {""}.
  static std::vector<std::string> SplitAtBlanks(std::string_view line);

 private:
  Engine::UiListenerId _sendListener = 0;
};

}  // namespace Zephlark::Game::Cheats
