/*
 * Fires the animator's trigger on the level start event, subscribing while enabled. The animator
 * is looked up once at creation; without one, a warning is logged and the event does nothing.
 */
#include "game/runner/character_animation_controller.h"

#include "engine/core/world.h"
#include "framework/events/event_bus.h"

namespace Zephlark::Game {

using LevelStartListener = Orlimo::EventListener<Orlimo::LevelStartEvent>;

void CharacterAnimationController::OnCreated() {
  _animator = GetComponent<Engine::Animator>();
  if (!_animator) world().log().Warning("CharacterAnimationController on '" + name() + "': no animator on its object");
}

void CharacterAnimationController::OnLevelStart(const Orlimo::LevelStartEvent&) {
  if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(Push);
}

void CharacterAnimationController::OnEnabled() {
  Orlimo::EventBus<Orlimo::LevelStartEvent>::AddListener(LevelStartListener::Of<&CharacterAnimationController::OnLevelStart>(this));
  _subscribed = true;
}

void CharacterAnimationController::OnDisabled() {
  // With the bus module already gone there is nothing to unsubscribe from, and the flag makes a
  // repeated call harmless.
  if (!_subscribed || !Orlimo::EventBusConfigModule::TryGetInstance()) return;
  _subscribed = false;
  Orlimo::EventBus<Orlimo::LevelStartEvent>::RemoveListener(
      LevelStartListener::Of<&CharacterAnimationController::OnLevelStart>(this));
}

}  // namespace Zephlark::Game
