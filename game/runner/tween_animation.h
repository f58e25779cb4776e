#pragma once
// An authored tween animation on an object: a list of steps (punches, scales, local moves and
// turns) played one at a time on request. A pickup replays its hit punch with Rewind then
// PlayNext; a ball stops whatever its sphere holder's animation is doing when it shrinks away.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Zephlark::Game {

enum class TweenAnimationKind { PunchScale, PunchPosition, PunchRotation, Scale, LocalMove, LocalRotate };

struct TweenAnimationStep {
  TweenAnimationKind kind = TweenAnimationKind::PunchScale;
  // The punch, or the end value (local scale, local position, local Euler degrees).
  glm::vec3 value{0.2f};
  float duration = 0.3f;
  int vibrato = 10;        // punches only
  float elasticity = 1.0f; // punches only
  Engine::Ease ease = Engine::Ease::OutQuad;
  float delay = 0.0f;
  bool relative = false;  // scale, move and turn: by the value instead of to it
};

class TweenAnimation final : public Engine::Behaviour {
 public:
  std::vector<TweenAnimationStep> steps;

  TweenAnimation() { SetFrameMoments(Engine::FrameMoment::None); }

  // Starts the next step not yet played since the last rewind (the first one the first time);
  // nothing once every step has been played.
  void PlayNext();
  void OnCreated() override;
  // Kills what is running without completing it, puts the object's local pose back to where it
  // was before the first step played, and makes the first step the next one.
  void Rewind();
  // Kills the running steps; with complete they jump to their end first.
  void Kill(bool complete = false);
  bool IsPlaying() const;
  // Index of the step PlayNext starts.
  int nextStep() const { return _next; }

 private:
  std::vector<Engine::Tween> _running;
  int _next = 0;
  bool _hasRestPose = false;
  glm::vec3 _restPosition{0.0f};
  glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _restScale{1.0f};
};

}  // namespace Zephlark::Game
