/*
 * Ends a bullet on contact with an object that itself carries an interactable, without calling
 * anything on that object.
 */
#include "game/shooting/bullet.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/runner/props/i_interactable.h"

namespace Zephlark::Game {

void Bullet::OnTriggerEntered(Engine::Collider& other) {
  if (other.gameObject().GetComponent<IInteractable>() == nullptr) return;
  world().Destroy(&gameObject());
}

}  // namespace Zephlark::Game
