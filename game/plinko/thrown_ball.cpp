/*
 * Passes each call on to the referenced ball and keeps no state of its own, so a view must not
 * outlive its ball.
 */
#include "game/plinko/thrown_ball.h"

#include "game/grid/ball_fraction_manager.h"
#include "engine/core/transform.h"
#include "game/grid/throwable_ball.h"

namespace Zephlark::Game {

int ThrowableBallView::TakePlinkoBalls(int count) { return _ball.TakePlinkoBalls(count); }

std::string_view ThrowableBallView::PlinkoBallTemplate() const { return _ball.plinkoBallTemplate; }

Engine::Transform* ThrowableBallView::PlinkoBallParent() const {
  Engine::Transform* parent = _ball.ballParent.Get();
  // With no live parent set, the ball's own transform serves, so this never returns null.
  return parent ? parent : &_ball.transform();
}

int ThrowableBallView::BallPower() const { return _ball.BallPower(); }

int ThrowableBallView::TotalFraction() const {
  const BallFractionManager* fractions = _ball.fractionManager.Get();
  // No live fraction manager counts as zero pieces.
  return fractions ? fractions->TotalFraction() : 0;
}

void ThrowableBallView::PlayDisappearAnimation() { _ball.PlayDisappearAnimation(); }

}  // namespace Zephlark::Game
