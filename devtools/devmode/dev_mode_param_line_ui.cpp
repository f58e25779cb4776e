/*
 * Fills one parameter line and turns a save press into an event. Init stores the name that later
 * saves report, and the save handler parses whatever the field holds at that moment; keeping the
 * value is left to the subscribers of onValueSaved.
 */
#include "devtools/devmode/dev_mode_param_line_ui.h"

#include <utility>

#include "devtools/number_parsing.h"
#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "framework/core/value_text.h"

namespace Zephlark::Orlimo::DevModeSystem {

void DevModeParamLineUI::Init(std::string name, float value) {
  paramName = std::move(name);
  if (Engine::Text* label = paramNameText.Get()) label->text = paramName;
  if (Engine::InputField* field = paramValueInputField.Get()) field->SetTextWithoutNotify(ValueText(value));
}

void DevModeParamLineUI::OnSaveButtonClicked() {
  Engine::InputField* field = paramValueInputField.Get();
  if (!field) return;
  std::optional<float> value = Game::ParseDecimalNumber(field->text());
  if (!value) {
    world().log().Warning("DevModeParamLineUI: \"" + field->text() + "\" is not a number; " + paramName + " not saved");
    return;
  }
  // Reached only with a finite number, since ParseDecimalNumber gives nothing for inf or nan.
  onValueSaved.Invoke(paramName, *value);
}

}  // namespace Zephlark::Orlimo::DevModeSystem
