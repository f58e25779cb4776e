/*
 * Answers a touch by hiding only the model object, so an effect on a separate object can play on
 * until the delayed destroy removes the whole pickup.
 */
#include "game/runner/props/collectible.h"

#include "engine/core/world.h"
#include "engine/standins/particle_system.h"
#include "framework/events/event_bus.h"
#include "framework/events/runner_events.h"

namespace Zephlark::Game {

void Collectible::OnInteract() {
  if (Engine::ParticleSystem* particle = collectingParticle.Get()) particle->Play();
  if (Engine::GameObject* mesh = collectibleMesh.Get()) mesh->SetActive(false);
  Orlimo::EventBus<Orlimo::CollectibleCollectedEvent>::Emit(this, Orlimo::CollectibleCollectedEvent(collectibleName));
  world().Destroy(&gameObject(), destroyTime);
}

}  // namespace Zephlark::Game
