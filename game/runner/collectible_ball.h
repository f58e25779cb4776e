#pragma once
// A pickup ball standing on the track and showing its level (rounded up). Thrown balls that hit it
// are absorbed and add their level to it; when the character runs into it, it joins the queue as
// a new ball of its rounded-up level and vanishes (once).

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class Collider;
class TextLabel3D;
}  // namespace Engine

namespace Zephlark::Game {

class TweenAnimation;

class CollectıbleBall final : public Engine::Behaviour {
 public:
  // The vanishing punch, then the shrink.
  static constexpr float DisappearPunch = 0.2f;
  static constexpr float DisappearPunchSeconds = 0.5f;
  static constexpr float DisappearShrinkSeconds = 0.2f;

  float level = 1.0f;                       // shown and handed over rounded up
  Engine::Handle<TweenAnimation> tweenAnim;  // the hit animation
  Engine::Handle<Engine::TextLabel3D> powerText;

  CollectıbleBall() { SetFrameMoments(Engine::FrameMoment::None); }

  // The level rounded up, as shown and handed over.
  int ShownLevel() const;
  // Stops counting (the collider goes), punches, then shrinks to nothing; the object stays.
  void Disappear();

  // Takes the collider of its object and shows the level.
  void OnCreated() override;
  void OnTriggerEntered(Engine::Collider& other) override;

 private:
  void ShowLevel();

  Engine::Handle<Engine::Collider> _collider;
};

// The same class under a plain spelling, for code that cannot type the dotless i.
using CollectibleBall = CollectıbleBall;

}  // namespace Zephlark::Game
