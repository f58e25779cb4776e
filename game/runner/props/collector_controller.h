#pragma once
// Picks up collectibles on contact: OnCollect on the first ICollectible of whatever its trigger
// touches.

#include "engine/core/component.h"

namespace Zephlark::Game {

class CollectorController final : public Engine::Behaviour {
 public:
  CollectorController() { SetFrameMoments(Engine::FrameMoment::None); }
  void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Zephlark::Game
