#pragma once
// Moves its object along its own forward axis at moveSpeed once the level has started; still
// before that.

#include "engine/core/component.h"
#include "framework/events/level_flow_events.h"

namespace Zephlark::Game {

class MoveForward final : public Engine::Behaviour {
 public:
  float moveSpeed = 5.0f;  // world units per second

  MoveForward() { SetFrameMoments(Engine::FrameMoment::FirstFrame | Engine::FrameMoment::Frame); }

  float currentSpeed() const { return _currentSpeed; }
  void OnLevelStart(const Orlimo::LevelStartEvent& e);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override { _currentSpeed = 0.0f; }
  void OnFrame() override;

 private:
  float _currentSpeed = 0.0f;
  bool _subscribed = false;
};

}  // namespace Zephlark::Game
