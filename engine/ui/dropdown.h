#pragma once
// A drop-down list: a caption showing the chosen option; a click opens the list of options over
// every canvas, and a press on an option chooses it and closes the list. While the list is open it
// takes every press: one outside the options closes it, and nothing underneath receives it.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"

namespace Engine {

class Text;

struct DropdownOption {
  std::string text;
  std::string sprite;  // optional image name
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  // Shows the chosen option's text; optional.
  Handle<Text> captionText;
  // Height of one option in the open list, in canvas units; 0 or less uses the drop-down's height.
  float itemHeight = 0.0f;
  // Called with the new index whenever the value changes (not by SetValueWithoutNotify).
  UiEvent<int> onValueChanged;

  const std::vector<DropdownOption>& options() const { return _options; }
  int OptionCount() const { return static_cast<int>(_options.size()); }
  void AddOptions(const std::vector<std::string>& texts);
  void AddOption(DropdownOption option);
  // Removes every option; the value becomes 0 without notifying.
  void ClearOptions();

  // The chosen index; 0 when there are no options.
  int value() const { return _value; }
  // Clamped into the options (0 when there are none); notifies when the value changed.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // Writes the chosen option's text to the caption (empty with no options).
  void RefreshShownValue();

  bool IsExpanded() const;
  // Opens the list (only while interactable and with at least one option).
  void Show();
  void Hide();
  // Chooses an option of the open list: sets the value (notifying) and closes the list.
  void ChooseOption(int index);
  // Rectangle of option `index` in the open list, in screen pixels: below the drop-down, or above
  // it when the list does not fit below and does above.
  UiRect ItemScreenRect(int index) const;
  // The option whose rectangle holds the screen point, or -1.
  int ItemAt(glm::vec2 screenPosition) const;

  void OnPointerClick(const PointerEventData& eventData) override;

 protected:
  void OnDisabled() override;

 private:
  int Clamp(int value) const;
  std::vector<DropdownOption> _options;
  int _value = 0;
};

}  // namespace Engine
