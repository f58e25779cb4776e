#pragma once
// The cheat menu's money input: the earn button pays the typed whole number into every money
// resource named `resourceName` (ResourceChangeEvent). Text that is not a whole number is logged
// as an error and changes nothing.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace Zephlark::Game::Cheats {

class EarnCoinCheat : public Engine::Behaviour {
 public:
  std::string resourceName = "Coin";
  Engine::Handle<Engine::InputField> earningInput;
  Engine::Handle<Engine::Button> earnButton;

  EarnCoinCheat() { SetFrameMoments(Engine::FrameMoment::None); }

  // Binds the earn button.
  void OnCreated() override;
  void OnDestroyed() override;
  void OnEarnButtonClicked();

  // A whole number in int range with an optional sign, blanks allowed around it ("  -250 ");
  // throws std::invalid_argument or std::out_of_range otherwise.
  static int ParseWholeNumber(std::string_view text);

 private:
  Engine::UiListenerId _earnListener = 0;
};

}  // namespace Zephlark::Game::Cheats
