#pragma once
// A pickup's breathing: its object squashes wide and stretches tall in turn, about its base scale,
// so what can be collected reads as soft and alive. Pure looks, driven by game time (it stops
// when the game pauses), with a phase from its place so neighbours do not pulse in step.

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace Zephlark::Game {

class SquashAndStretch final : public Engine::Behaviour {
 public:
  float amount = 0.08f;   // how far the scale swings, as a fraction of the base scale
  float period = 0.9f;    // seconds of one squash and one stretch

  SquashAndStretch() { SetFrameMoments(Engine::FrameMoment::FirstFrame | Engine::FrameMoment::Frame); }

  // The scale at `seconds` of game time: wide and low, then narrow and tall, the volume kept.
  glm::vec3 ScaleAt(float seconds) const;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  glm::vec3 _base{1.0f};
  float _phase = 0.0f;
};

}  // namespace Zephlark::Game
