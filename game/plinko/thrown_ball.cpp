#include "game/plinko/thrown_ball.h"

#include "game/grid/ball_fraction_manager.h"
#include "game/grid/throwable_ball.h"

namespace Zephlark::Game {

std::span<const Engine::Handle<PlinkoBall>> ThrowableBallView::PlinkoBalls() const { return _ball.plinkoBalls; }

int ThrowableBallView::BallPower() const { return _ball.BallPower(); }

int ThrowableBallView::TotalFraction() const {
  const BallFractionManager* fractions = _ball.fractionManager.Get();
  return fractions ? fractions->TotalFraction() : 0;
}

void ThrowableBallView::PlayDisappearAnimation() { _ball.PlayDisappearAnimation(); }

}  // namespace Zephlark::Game
