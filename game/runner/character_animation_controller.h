#pragma once
// Starts the character's running animation when the level starts (the animator trigger "Push").

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/animator.h"
#include "framework/events/level_flow_events.h"

namespace Zephlark::Game {

class CharacterAnimationController final : public Engine::Behaviour {
 public:
  static constexpr int Push = Engine::Animator::StringToHash("Push");

  CharacterAnimationController() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnLevelStart(const Orlimo::LevelStartEvent& e);

  // Takes the animator of its own object.
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Engine::Handle<Engine::Animator> _animator;
  bool _subscribed = false;
};

}  // namespace Zephlark::Game
