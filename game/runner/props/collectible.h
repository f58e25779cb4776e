#pragma once
// A pickup on the track. Touched by the character, it plays its particle effect, hides its model,
// announces itself by name with CollectibleCollectedEvent and is removed destroyTime seconds
// later; it keeps its collider until then, so another touch does all of it again.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/runner/props/i_interactable.h"

namespace Engine {
class ParticleSystem;
}

namespace Zephlark::Game {

class Collectible final : public Engine::Behaviour, public IInteractable {
 public:
  std::string collectibleName;                              // carried by the event
  Engine::Handle<Engine::GameObject> collectibleMesh;       // the visible model
  Engine::Handle<Engine::ParticleSystem> collectingParticle;  // may be empty
  float destroyTime = 3.0f;                                 // seconds before the object goes

  Collectible() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnInteract() override;
  // A hit does nothing to a pickup.
  void OnHit() {}
};

}  // namespace Zephlark::Game
