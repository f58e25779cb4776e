#pragma once
// A hit source for gates, sealers and fillable collectibles: raises onHit once for every thrown
// ball that enters its object's trigger. The templates bind the gate's and the collectible's
// OnHit to it; level content may bind anything else.

#include "engine/core/component.h"
#include "engine/standins/callback_list.h"

namespace Zephlark::Game {

class ThrownBallHitTrigger final : public Engine::Behaviour {
 public:
  Engine::CallbackList<> onHit;

  ThrownBallHitTrigger() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Zephlark::Game
