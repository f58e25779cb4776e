#pragma once
// What the two simulated full-screen ads share: a countdown shown in a text label, stepped in game
// time (so a paused game holds the ad too). The panel's object stays inactive until the ad shows.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace Zephlark::Verdalis {

class FakeAdPanel : public Engine::Behaviour {
 public:
  // Seconds per countdown step.
  float fakeTimeResolution = 1.0f;
  // Shows the seconds left; optional.
  Engine::Handle<Engine::Text> countdownText;

 protected:
  FakeAdPanel() { SetFrameMoments(Engine::FrameMoment::None); }

  // Writes the seconds left in the float's default text form ("5", "0.5").
  void ShowRemaining(float remaining) const;
  // The wait between two steps. A resolution of 0 or less would never count down, so the whole
  // duration then passes in one step.
  float StepLength(float duration) const;
};

}  // namespace Zephlark::Verdalis
