#pragma once
// On the character: probes the ground under it every physics step and tells the ball rolling in
// front of it when the character crosses unbreakable ground (a door platform), so the ball stops
// growing, stops counting its distance and rides on that surface.

#include "engine/core/component.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace Zephlark::Game {

class IRollingBallHolder;

class PlayerPositionerOnDoors final : public Engine::Behaviour {
 public:
  // Straight down from one unit above the character, this far.
  static constexpr float ProbeLength = 5.0f;

  Engine::LayerMask unbreakableGroundMask;

  PlayerPositionerOnDoors() { SetFrameMoments(Engine::FrameMoment::PhysicsStep); }

  // Stores the flag when it changed and passes it to the holder's rolling ball, if any.
  void ChangeOnGroundStatus(bool isOnUnbreakableGround);
  bool IsOnUnbreakableGround() const { return _isOnUnbreakableGround; }
  const Engine::RaycastHit& lastHit() const { return _hit; }

  // Takes the rolling-ball holder (the shooter) of its own object.
  void OnCreated() override;
  void OnPhysicsStep() override;

 private:
  IRollingBallHolder* ShooterController() const;

  Engine::Handle<Engine::Component> _shooterController;  // the holder, as a component of this object
  Engine::RaycastHit _hit;
  bool _isOnUnbreakableGround = false;
};

}  // namespace Zephlark::Game
