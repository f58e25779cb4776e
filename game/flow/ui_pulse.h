#pragma once
// Breathes its object's scale in and out: a call to action (TAP TO PLAY) that draws the eye.

#include "engine/core/component.h"

namespace Zephlark::Game {

class UiPulse final : public Engine::Behaviour {
 public:
  float amount = 0.08f;   // the largest scale change, as a share of the rest scale
  float seconds = 1.2f;   // one breath

  UiPulse() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnEnabled() override { _age = 0.0f; }
  void OnFrame() override;

 private:
  float _age = 0.0f;
};

}  // namespace Zephlark::Game
