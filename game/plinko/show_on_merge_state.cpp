/*
 * Switches two lists of objects when the merge state begins, listening for that event only while
 * the component is enabled.
 */
#include "game/plinko/show_on_merge_state.h"

#include "framework/events/event_bus.h"

namespace Zephlark::Game {

void ShowOnMergeState::OnEnabled() { Orlimo::EventBus<Orlimo::MergeStateStartedEvent>::AddListener(Listener()); }

void ShowOnMergeState::OnDisabled() { Orlimo::EventBus<Orlimo::MergeStateStartedEvent>::RemoveListener(Listener()); }

void ShowOnMergeState::OnMergeStateStarted(const Orlimo::MergeStateStartedEvent&) {
  for (const auto& target : targets) {
    if (Engine::GameObject* go = target.Get()) go->SetActive(true);
  }
  // Hiding comes second, so an object in both lists ends up inactive.
  for (const auto& target : hideTargets) {
    if (Engine::GameObject* go = target.Get()) go->SetActive(false);
  }
}

}  // namespace Zephlark::Game
