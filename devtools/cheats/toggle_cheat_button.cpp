/*
 * Holds the two captions of an on-off button and shows the one for the given state. SetTexts only
 * stores them, so new texts appear at the next SetDisplayValue; a null caption, button or graphic
 * is skipped.
 */
#include "devtools/cheats/toggle_cheat_button.h"

#include "engine/ui/graphic.h"

namespace Zephlark::Game::Cheats {

void ToggleCheatButton::SetTexts(std::string on, std::string off) {
  onText = std::move(on);
  offText = std::move(off);
}

void ToggleCheatButton::SetDisplayValue(bool isOn) {
  if (Engine::Text* caption = buttonText.Get()) caption->text = isOn ? onText : offText;
  if (Engine::Button* b = button.Get()) {
    if (Engine::Graphic* graphic = b->targetGraphic.Get()) graphic->color = isOn ? onColor : offColor;
  }
}

}  // namespace Zephlark::Game::Cheats
