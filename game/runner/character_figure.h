#pragma once
// The character's little figure: head, body, two arms and two legs built from the engine's
// meshes, moved by code every frame from how the character itself moves. Running swings the arms
// and legs and bobs the body; a sideways move leans it into the turn; being thrown back squashes
// it for a moment; standing still after a run (the finish) makes it cheer with its arms up.

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace Engine {
class Transform;
}

namespace Zephlark::Game {

class CharacterFigure final : public Engine::Behaviour {
 public:
  // The pivots the figure turns: at the shoulders and the hips.
  Engine::Transform* leftArm = nullptr;
  Engine::Transform* rightArm = nullptr;
  Engine::Transform* leftLeg = nullptr;
  Engine::Transform* rightLeg = nullptr;

  float strideRadiansPerMetre = 3.1f;  // how fast the legs turn over for the ground covered
  float swingDegrees = 42.0f;          // the legs' swing at full run; the arms swing a little less
  float leanDegreesPerSpeed = 3.5f;    // sideways lean per unit of sideways speed
  float maxLeanDegrees = 16.0f;
  float knockBackSpeed = 1.5f;         // moving back faster than this squashes the figure
  float squashSeconds = 0.35f;
  float cheerAfterSeconds = 0.4f;      // of standing still after having run

  CharacterFigure() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // 0 … 1: how much of the run cycle shows; 0 … 1: how squashed it is now; cheering or not.
  float runAmount() const { return _run; }
  float squash() const { return _squash; }
  bool cheering() const { return _cheer > 0.0f; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  glm::vec3 _last{0.0f};
  float _phase = 0.0f;
  float _run = 0.0f;
  float _lean = 0.0f;
  float _squash = 0.0f;
  float _still = 0.0f;
  float _cheer = 0.0f;
  float _time = 0.0f;
  bool _hasRun = false;
};

}  // namespace Zephlark::Game
