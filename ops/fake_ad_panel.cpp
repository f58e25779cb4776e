/*
 * Holds the two countdown helpers: one writes the label, if there is one, and the other picks the
 * wait per step.
 */
#include "ops/fake_ad_panel.h"

#include <algorithm>

#include "framework/utility/text_format.h"

namespace Zephlark::Verdalis {

void FakeAdPanel::ShowRemaining(float remaining) const {
  if (Engine::Text* text = countdownText.Get()) text->text = Orlimo::ToText(remaining);
}

float FakeAdPanel::StepLength(float duration) const {
  // With resolution 0, a duration of 5 gives one wait of 5, and a duration of -2 gives 0.
  return fakeTimeResolution > 0.0f ? fakeTimeResolution : std::max(duration, 0.0f);
}

}  // namespace Zephlark::Verdalis
