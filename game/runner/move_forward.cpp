/*
 * Waits at speed zero until the level start event copies moveSpeed into the current speed, which
 * then moves the object every frame.
 */
#include "game/runner/move_forward.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Game {

using LevelStartListener = Orlimo::EventListener<Orlimo::LevelStartEvent>;

// The speed is copied, so a later change to moveSpeed takes effect only at the next level start
// that is heard.
void MoveForward::OnLevelStart(const Orlimo::LevelStartEvent&) { _currentSpeed = moveSpeed; }

void MoveForward::OnEnabled() {
  Orlimo::EventBus<Orlimo::LevelStartEvent>::AddListener(LevelStartListener::Of<&MoveForward::OnLevelStart>(this));
  _subscribed = true;
}

void MoveForward::OnDisabled() {
  if (!_subscribed || !Orlimo::EventBusConfigModule::TryGetInstance()) return;
  _subscribed = false;
  Orlimo::EventBus<Orlimo::LevelStartEvent>::RemoveListener(LevelStartListener::Of<&MoveForward::OnLevelStart>(this));
}

// Scaling by frame time makes the distance independent of the frame rate: at speed 3, sixty frames
// of 1/60 second move it 3 units.
void MoveForward::OnFrame() {
  Engine::Transform& t = transform();
  // Along the object's own forward axis.
  t.Translate(t.forward() * (_currentSpeed * world().time().deltaTime()));
}

}  // namespace Zephlark::Game
