#pragma once
// What the grinder and the finish line need from a thrown ball: the plinko balls it carries (a
// number of them, of one template, taken from the session's pool when ground), its grid-breaking
// power, its fraction count and its disappearance.
// ThrowableBallView gives it for the run's ThrowableBall; anything else that rolls into the
// grinder may offer it as a component of its own.

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Engine {
class Collider;
}  // namespace Engine

namespace Zephlark::Game {

class ThrowableBall;

class IThrownBall {
 public:
  virtual ~IThrownBall() = default;
  // Gives up to `count` of the plinko balls it still carries: how many it gave (once given, they
  // are not carried any more, so a ball rolling into the grinder twice is ground once).
  virtual int TakePlinkoBalls(int count) = 0;
  // The template of its plinko balls, and where they come out (null: at the world's origin).
  virtual std::string_view PlinkoBallTemplate() const = 0;
  virtual Engine::Transform* PlinkoBallParent() const = 0;
  virtual int BallPower() const = 0;
  // Pieces its fraction display received since the ball was made.
  virtual int TotalFraction() const = 0;
  virtual void PlayDisappearAnimation() = 0;
};

// A ThrowableBall seen as an IThrownBall, for the length of one call.
class ThrowableBallView final : public IThrownBall {
 public:
  explicit ThrowableBallView(ThrowableBall& ball) : _ball(ball) {}
  int TakePlinkoBalls(int count) override;
  std::string_view PlinkoBallTemplate() const override;
  Engine::Transform* PlinkoBallParent() const override;
  int BallPower() const override;
  int TotalFraction() const override;
  void PlayDisappearAnimation() override;

 private:
  ThrowableBall& _ball;
};

// Calls `use` with the thrown ball behind the collider (its body's object, or its own): a
// ThrowableBall, or a component offering IThrownBall. False when there is none.
template <class Fn>
bool WithThrownBall(const Engine::Collider& collider, Fn&& use);

}  // namespace Zephlark::Game

#include "framework/utility/behaviour_utility.h"
#include "game/grid/throwable_ball.h"

namespace Zephlark::Game {

template <class Fn>
bool WithThrownBall(const Engine::Collider& collider, Fn&& use) {
  ThrowableBall* ball = nullptr;
  if (Orlimo::BehaviourUtility::GenericTryGetFromCollider(collider, ball)) {
    ThrowableBallView view(*ball);
    use(static_cast<IThrownBall&>(view));
    return true;
  }
  IThrownBall* other = nullptr;
  if (!Orlimo::BehaviourUtility::GenericTryGetFromCollider(collider, other)) return false;
  use(*other);
  return true;
}

}  // namespace Zephlark::Game
