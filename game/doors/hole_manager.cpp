/*
 * Subscribes on creation to the holes found under parent and passes each value they raise to the
 * Door on the manager's own object.
 */
#include "game/doors/hole_manager.h"

#include "engine/core/game_object.h"
#include "game/doors/door.h"
#include "game/doors/hole_controller.h"

namespace Zephlark::Game {

void HoleManager::OnCreated() {
  _door = GetComponent<Door>();
  Engine::Transform* holder = parent.Get();
  if (!holder) return;
  const Engine::Handle<HoleManager> self(this);
  for (HoleController* hole : holder->gameObject().GetComponentsInChildren<HoleController>()) {
    // Captures a handle instead of this, so a hole that outlives the manager calls into nothing.
    hole->onBallMovedToHole.Add([self](int val) {
      if (HoleManager* manager = self.Get()) manager->IncreaseDoor(val);
    });
  }
}

void HoleManager::IncreaseDoor(int val) {
  if (Door* door = _door.Get()) door->OnHit(val);
}

}  // namespace Zephlark::Game
