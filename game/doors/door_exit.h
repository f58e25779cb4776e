#pragma once
// The end of a door lane: when the character enters this trigger, its normal steering range
// returns (UnLimitPlatformEvent).

#include "engine/core/component.h"

namespace Zephlark::Game {

class DoorExit final : public Engine::Behaviour {
 public:
  DoorExit() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Zephlark::Game
