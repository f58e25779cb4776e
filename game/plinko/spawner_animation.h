#pragma once
// The ball spawner's authored animation: a list of steps, each moving, turning or punching one
// transform (the spawner itself or a part of it, such as the glass's gate). PlayNext starts the
// next step not yet played; Rewind stops everything and puts every animated part back where it
// was before the first step. The spill rewinds it and plays the next step: the gate slides away
// and the balls waiting in the glass pour onto the pegs.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Zephlark::Game {

enum class SpawnerAnimationKind { LocalMove, LocalRotate, PunchScale, LocalScale };

struct SpawnerAnimationStep {
  Engine::Handle<Engine::Transform> target;  // empty: the spawner's own transform
  SpawnerAnimationKind kind = SpawnerAnimationKind::LocalMove;
  // The end local position, the end local Euler degrees, the punch, or the end local scale.
  glm::vec3 value{0.0f};
  float duration = 0.4f;
  float delay = 0.0f;
  Engine::Ease ease = Engine::Ease::OutQuad;
};

class SpawnerAnimation final : public Engine::Behaviour {
 public:
  std::vector<SpawnerAnimationStep> steps;

  SpawnerAnimation() { SetFrameMoments(Engine::FrameMoment::None); }

  // Room for every step's tween and rest pose, so the spill in the middle of play takes none.
  void OnCreated() override;
  void PlayNext();
  void Rewind();
  bool IsPlaying() const;
  // The step PlayNext starts.
  int nextStep() const { return _next; }

 private:
  struct RestPose {
    Engine::Handle<Engine::Transform> target;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  Engine::Transform* TargetOf(const SpawnerAnimationStep& step) const;
  void RememberRestPose(Engine::Transform& target);

  std::vector<Engine::Tween> _running;
  std::vector<RestPose> _rest;
  int _next = 0;
};

}  // namespace Zephlark::Game
