#include "ops/fake_rewarded_ad.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Zephlark::Verdalis {

void FakeRewardedAd::Display(float duration, std::function<void()> watched, std::function<void()> refused) {
  gameObject().SetActive(true);
  // A display over a running one replaces it: one countdown at a time.
  if (!waitingRoutine.IsNull()) StopRoutine(waitingRoutine);
  onWatched = std::move(watched);
  onRefused = std::move(refused);
  // A zero-length countdown ends inside StartRoutine; its handle is then already finished and must
  // not replace a display its callback may have started.
  Engine::RoutineHandle started = StartRoutine(Countdown(duration));
  if (world().IsRoutineRunning(started)) waitingRoutine = started;
}

Engine::Routine FakeRewardedAd::Countdown(float duration) {
  const float step = StepLength(duration);
  float remaining = duration;
  while (true) {
    ShowRemaining(remaining);
    if (!(remaining > 0.0f)) break;
    co_await Engine::WaitForSeconds(step);
    remaining -= step;
  }
  const bool stillShown = gameObject().activeSelf();
  // The panel closes before the reward is handed out, so a requester that asks for another ad
  // from its callback gets a fresh display that this ending does not close again.
  gameObject().SetActive(false);
  waitingRoutine = {};
  if (stillShown) {
    if (std::function<void()> watched = TakeCallback(&FakeRewardedAd::onWatched)) watched();
  }
}

void FakeRewardedAd::OnQuickWatchButtonClicked() {
  HideScreen();
  if (std::function<void()> watched = TakeCallback(&FakeRewardedAd::onWatched)) watched();
}

void FakeRewardedAd::OnRefuseButtonClicked() {
  HideScreen();
  if (std::function<void()> refused = TakeCallback(&FakeRewardedAd::onRefused)) refused();
}

void FakeRewardedAd::HideScreen() {
  gameObject().SetActive(false);
  if (!waitingRoutine.IsNull()) {
    StopRoutine(waitingRoutine);
    waitingRoutine = {};
  }
}

std::function<void()> FakeRewardedAd::TakeCallback(std::function<void()> FakeRewardedAd::*which) {
  std::function<void()> taken = std::move(this->*which);
  onWatched = nullptr;
  onRefused = nullptr;
  return taken;
}

}  // namespace Zephlark::Verdalis
