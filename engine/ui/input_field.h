#pragma once
// A one-line text field. A click focuses it; while focused, typed text is appended up to the
// character limit, Backspace deletes the last character, and Return (or a press anywhere else)
// ends the edit. At most one field is focused at a time.

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  // Shows the text; optional.
  Handle<Text> textComponent;
  // Shown while the text is empty (a hint such as "Enter amount"); optional.
  Handle<Graphic> placeholder;
  // Most characters (UTF-8 code points) the text may hold; 0 or less: no limit.
  int characterLimit = 0;
  // Called with the new text whenever it changes (typing or SetText).
  UiEvent<const std::string&> onValueChanged;
  // Called with the text when an edit ends (Return, a press elsewhere, DeactivateInputField).
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return _text; }
  // Cut to the character limit; notifies when the text changed.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  bool isFocused() const;
  // Focuses the field (ending the edit of another focused field); only while interactable.
  void ActivateInputField();
  // Ends the edit if focused: unfocuses, then calls onEndEdit.
  void DeactivateInputField();
  // Applies text typed while focused: characters are appended, '\b' deletes the last character,
  // '\n' or '\r' ends the edit; other control characters are dropped.
  void ProcessTyping(std::string_view typed);

  void OnPointerClick(const PointerEventData& eventData) override;

 protected:
  void OnEnabled() override { ShowText(); }
  void OnDisabled() override;

 private:
  void ShowText();
  std::string _text;
};

}  // namespace Engine
