#pragma once
// One line of the developer panel: a parameter's name, a field with its value and a save button.
// Saving reads the field as a number and tells the subscribers the parameter's name and value.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_event.h"

namespace Engine {
class InputField;
class Text;
}  // namespace Engine

namespace Zephlark::Orlimo::DevModeSystem {

class DevModeParamLineUI : public Engine::Behaviour {
 public:
  DevModeParamLineUI() { SetFrameMoments(Engine::FrameMoment::None); }

  Engine::Handle<Engine::Text> paramNameText;
  Engine::Handle<Engine::InputField> paramValueInputField;
  // Called with (parameter name, value) on each save; AddListener / RemoveListener.
  Engine::UiEvent<const std::string&, float> onValueSaved;

  // Shows the parameter's name and its value in the game's general number format.
  void Init(std::string name, float value);
  const std::string& ParamName() const { return paramName; }

  // Bound to the line's save button. Text that is not a finite number saves nothing (a warning
  // says so).
  void OnSaveButtonClicked();

 private:
  std::string paramName;
};

}  // namespace Zephlark::Orlimo::DevModeSystem
