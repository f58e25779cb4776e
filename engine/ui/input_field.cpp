/*
 * Edits a UTF-8 string from typed bytes and keeps the shown text and the placeholder in step with
 * it. Typing is worked out on a local copy and committed through SetText, which notifies only when
 * the stored text really changes. Focus is not stored in the field but read from the event system,
 * so activating one field first ends the edit of another.
 */
#include "engine/ui/input_field.h"

#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Engine {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code points.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `limit` code points of `text` (all of it when limit <= 0).
std::string_view CutToCharacters(std::string_view text, int limit) {
  if (limit <= 0) return text;
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    // The cut falls where the first surplus character starts, so no sequence is split: one-byte,
    // two-byte, one-byte characters with limit 2 keep 3 bytes.
    if (count == limit) return text.substr(0, i);
    ++count;
  }
  return text;
}

void EraseLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}
}  // namespace

void InputField::SetText(std::string_view text) {
  std::string_view cut = CutToCharacters(text, characterLimit);
  // Compared after cutting, so input that differs only past the limit notifies nobody.
  if (cut == _text) return;
  SetTextWithoutNotify(cut);
  onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  _text = std::string(CutToCharacters(text, characterLimit));
  ShowText();
}

void InputField::ShowText() {
  if (Text* t = textComponent.Get()) t->text = _text;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

bool InputField::isFocused() const {
  auto* events = world().FindService<EventSystem>();
  return events && events->focusedField() == this;
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || isFocused()) return;
  EventSystem& events = world().Service<EventSystem>();
  // The other field's onEndEdit runs here, before this field takes the focus.
  if (InputField* other = events.focusedField()) other->DeactivateInputField();
  events.SetFocusedField(this);
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // Focus goes first, so a listener that calls this method again returns at the check above
  // instead of notifying twice.
  world().Service<EventSystem>().SetFocusedField(nullptr);
  onEndEdit.Invoke(_text);
}

void InputField::ProcessTyping(std::string_view typed) {
  std::string edited = _text;
  int count = 0;
  for (char c : edited) count += IsContinuationByte(c) ? 0 : 1;
  bool ended = false;
  bool appending = false;  // the bytes that follow belong to a character just appended
  for (char c : typed) {
    if (IsContinuationByte(c)) {
      if (appending) edited += c;
      continue;
    }
    appending = false;
    if (c == '\b') {
      // Tested before the erase: a Backspace on empty text must not push the count below zero.
      if (!edited.empty()) --count;
      EraseLastCharacter(edited);
    } else if (c == '\n' || c == '\r') {
      ended = true;
      break;
    } else {
      // Other control characters are not text; a character past the limit is dropped with its
      // continuation bytes (deleting makes room again).
      bool printable = static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
      if (printable && (characterLimit <= 0 || count < characterLimit)) {
        edited += c;
        ++count;
        appending = true;
      }
    }
  }
  // Committed before the edit ends, so onValueChanged comes before onEndEdit and the latter
  // receives the final text.
  SetText(edited);
  if (ended) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisabled() {
  Selectable::OnDisabled();
  // Disabling a focused field also calls onEndEdit; if the event system is already gone, isFocused
  // is false and nothing happens.
  DeactivateInputField();
}

}  // namespace Engine
