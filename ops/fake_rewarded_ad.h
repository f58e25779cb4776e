#pragma once
// The simulated rewarded ad: a full-screen panel with a countdown and two buttons. Letting the
// countdown run out or pressing quick-watch counts as watched; pressing refuse cancels. Exactly
// one of the two callbacks is called per display.

#include <functional>

#include "engine/core/routine.h"
#include "ops/fake_ad_panel.h"

namespace Zephlark::Verdalis {

class FakeRewardedAd : public FakeAdPanel {
 public:
  // Called when the ad counts as watched / when the player refuses it (set by Display).
  std::function<void()> onWatched;
  std::function<void()> onRefused;
  // The running countdown (null when none runs).
  Engine::RoutineHandle waitingRoutine;

  // Shows the panel and counts `duration` seconds of game time down; the end counts as watched.
  void Display(float duration, std::function<void()> onWatched, std::function<void()> onRefused);
  // The quick-watch button: hides the screen and rewards at once.
  void OnQuickWatchButtonClicked();
  // The refuse button: hides the screen and cancels.
  void OnRefuseButtonClicked();
  // Hides the panel and stops the countdown, calling nobody.
  void HideScreen();

 private:
  Engine::Routine Countdown(float duration);
  // Hands out the display's callback and forgets both, so no second callback follows.
  std::function<void()> TakeCallback(std::function<void()> FakeRewardedAd::*which);
};

}  // namespace Zephlark::Verdalis
