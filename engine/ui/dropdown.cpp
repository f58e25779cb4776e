/*
 * Keeps the chosen index within the options and its text in the caption, and works out where the
 * open list's options lie on screen. Whether the list is open is not stored here: the event system
 * holds at most one expanded drop-down, which Show and Hide set and IsExpanded compares with this
 * one. A click opens the list; from then on the event system takes the presses, finds the option
 * through ItemAt and calls ChooseOption on release.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) _options.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::AddOption(DropdownOption option) {
  _options.push_back(std::move(option));
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  _options.clear();
  _value = 0;
  Hide();
  RefreshShownValue();
}

int Dropdown::Clamp(int value) const {
  return _options.empty() ? 0 : std::clamp(value, 0, OptionCount() - 1);
}

void Dropdown::SetValue(int value) {
  int clamped = Clamp(value);
  // Compared after clamping, so an out-of-range value that lands on the current option does not
  // notify.
  if (clamped == _value) return;
  SetValueWithoutNotify(clamped);
  onValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
  _value = Clamp(value);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.Get()) caption->text = _options.empty() ? std::string() : _options[_value].text;
}

bool Dropdown::IsExpanded() const {
  auto* events = world().FindService<EventSystem>();
  return events && events->expandedDropdown() == this;
}

void Dropdown::Show() {
  if (!IsInteractable() || _options.empty()) return;
  world().Service<EventSystem>().SetExpandedDropdown(this);
}

void Dropdown::Hide() {
  if (IsExpanded()) world().Service<EventSystem>().SetExpandedDropdown(nullptr);
}

void Dropdown::ChooseOption(int index) {
  // Closed before the value changes, so listeners already find the list shut and may open another.
  Hide();
  SetValue(index);
}

UiRect Dropdown::ItemScreenRect(int index) const {
  UiPlacement p;
  if (!ComputeUiPlacement(gameObject(), p)) return {};
  // Placement is in canvas units, while pointer positions and the screen height are in pixels.
  float scale = p.rootCanvas->ScreenScale();
  UiRect header{p.canvasRect.min * scale, p.canvasRect.max * scale};
  float h = itemHeight > 0.0f ? itemHeight * scale : header.height();
  float listHeight = h * static_cast<float>(OptionCount());
  float screenHeight = static_cast<float>(world().Service<Screen>().height());
  // When the list fits on neither side it stays below.
  bool above = header.min.y - listHeight < 0.0f && header.max.y + listHeight <= screenHeight;
  // Options run top to bottom in either place.
  float top = above ? header.max.y + listHeight : header.min.y;
  float itemTop = top - h * static_cast<float>(index);
  return {{header.min.x, itemTop - h}, {header.max.x, itemTop}};
}

int Dropdown::ItemAt(glm::vec2 screenPosition) const {
  for (int i = 0; i < OptionCount(); ++i) {
    if (ItemScreenRect(i).Contains(screenPosition)) return i;
  }
  return -1;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Show();
}

void Dropdown::OnDisabled() {
  Selectable::OnDisabled();
  Hide();
}

}  // namespace Engine
