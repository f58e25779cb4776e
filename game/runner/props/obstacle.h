#pragma once
// Something in the character's way: every touch knocks the character back, and after
// hitCountToDisableCollider touches its collider goes off, so the character passes through for
// the rest of the level.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/runner/props/i_collideable.h"

namespace Engine {
class Collider;
}

namespace Zephlark::Game {

class Obstacle final : public Engine::Behaviour, public ICollideable {
 public:
  int hitCountToDisableCollider = 1;  // touches left before the obstacle opens

  Obstacle() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  void OnFirstFrame() override;
  void OnCollide() override;

 private:
  Engine::Handle<Engine::Collider> _collider;  // its own, found on the first frame
};

}  // namespace Zephlark::Game
