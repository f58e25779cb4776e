/*
 * Switches the main money's own saving off at level start and back on at the merge state, where
 * the level is paid. The next-level event only stores a multiplier, which counts if it arrives
 * before the merge state. Listeners live from enabling to disabling.
 */
#include "economy/level_money_save_controller.h"

#include <cmath>

#include "economy/upgrade_resource.h"
#include "engine/core/world.h"
#include "framework/events/event_bus.h"
#include "levels/level_service_locator.h"
#include "levels/progression_manager.h"

namespace Zephlark::Game {

namespace {

using Controller = CustomLevelResourceSaveController;

// Adding and removing both build the listener here, so the two always name the same method and
// object.
auto StartListener(Controller* c) {
  return Orlimo::EventListener<Orlimo::LevelStartEvent>::Of<&Controller::OnLevelStart>(c);
}
auto NextListener(Controller* c) {
  return Orlimo::EventListener<Orlimo::NextLevelButtonClickedEvent>::Of<&Controller::OnNextButtonClicked>(c);
}
auto MergeListener(Controller* c) {
  return Orlimo::EventListener<Orlimo::MergeStateStartedEvent>::Of<&Controller::LevelEndSaveMoneyEvent>(c);
}

}  // namespace

void CustomLevelResourceSaveController::OnEnabled() {
  Orlimo::EventBus<Orlimo::LevelStartEvent>::AddListener(StartListener(this));
  Orlimo::EventBus<Orlimo::NextLevelButtonClickedEvent>::AddListener(NextListener(this));
  Orlimo::EventBus<Orlimo::MergeStateStartedEvent>::AddListener(MergeListener(this));
}

void CustomLevelResourceSaveController::OnDisabled() {
  Orlimo::EventBus<Orlimo::LevelStartEvent>::RemoveListener(StartListener(this));
  Orlimo::EventBus<Orlimo::NextLevelButtonClickedEvent>::RemoveListener(NextListener(this));
  Orlimo::EventBus<Orlimo::MergeStateStartedEvent>::RemoveListener(MergeListener(this));
}

void CustomLevelResourceSaveController::OnLevelStart(const Orlimo::LevelStartEvent&) {
  if (auto* main = mainGoldResource.Get()) main->tobeSaved = false;
}

void CustomLevelResourceSaveController::OnNextButtonClicked(const Orlimo::NextLevelButtonClickedEvent& e) {
  // NaN counts as no bonus, like anything below 1.
  _multiplier = e.multiplier >= 1.0f ? e.multiplier : 1.0f;
}

void CustomLevelResourceSaveController::LevelEndSaveMoneyEvent(const Orlimo::MergeStateStartedEvent&) {
  SaveMoneyOnBeforeNextLevelLoad();
}

// Without a main resource nothing is paid and the level isn't recorded either.
void CustomLevelResourceSaveController::SaveMoneyOnBeforeNextLevelLoad() {
  auto* main = mainGoldResource.Get();
  if (!main) return;
  main->tobeSaved = true;
  const auto* level = levelGoldResource.Get();
  // Worked out before the main money changes, since both handles may name the same resource.
  // Multiplier 2.5 on 41 gives 1.5 x 41 = 61.5, truncated to 61.
  const float bonus = level ? std::trunc((_multiplier - 1.0f) * level->value) : 0.0f;
  // Written straight to the value, so listeners to resource changes aren't called.
  main->value += bonus;
  // The level's money and the record that it has been paid are one commit: a crash after it
  // resumes on the next level with this money, a crash before it replays the level unpaid.
  Engine::PreferenceStore::Batch batch(world().preferences());
  // The save and the record below must both happen while the batch lives, or they'd be separate
  // commits. With no locator or active progression, just the money is saved.
  main->Save();
  Orlimo::LevelServiceLocator* locator = Orlimo::LevelServiceLocator::TryGetInstance();
  if (Orlimo::ProgressionManager* progression = locator ? locator->ActiveProgressionManager() : nullptr) {
    progression->RecordPaidLevel();
  }
}

}  // namespace Zephlark::Game
