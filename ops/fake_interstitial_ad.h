#pragma once
// The simulated interstitial: a full-screen panel that counts down and closes by itself, then tells
// the requester. It has no buttons: the player waits it out.

#include <functional>

#include "engine/core/routine.h"
#include "ops/fake_ad_panel.h"

namespace Zephlark::Verdalis {

class FakeInterstitialAd : public FakeAdPanel {
 public:
  // Shows the panel for `duration` seconds of game time, then hides it and calls onEnd (if given).
  void Display(float duration, std::function<void()> onEnd);

 private:
  Engine::Routine Countdown(float duration, std::function<void()> onEnd);
};

}  // namespace Zephlark::Verdalis
