/*
 * Sets the height of the object it sits on, in two stages that share the stored ray hit. Each
 * physics step casts a ray down and records whether it met unbreakable ground; after each frame
 * the height is worked out from the grid cell at the object's position, and a recorded hit
 * overrides it. The level's start only changes the offset that the next height calculation uses.
 */
#include "game/runner/character_visual_position_controller.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "framework/events/event_bus.h"
#include "framework/events/interface_bus.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_node.h"
#include "game/grid/grid_settings.h"

namespace Zephlark::Game {

using Orlimo::EventBus;
using Orlimo::EventListener;

void CharacterVisualPositionController::OnLevelStart(const Orlimo::LevelStartEvent&) {
  gridOffsetMultiplier = RunningGridOffsetMultiplier;
}

void CharacterVisualPositionController::OnLevelFinished(const Orlimo::FinishPassedEvent&) {
  gameObject().SetActive(false);
}

void CharacterVisualPositionController::OnEnabled() {
  EventBus<Orlimo::LevelStartEvent>::AddListener(
      EventListener<Orlimo::LevelStartEvent>::Of<&CharacterVisualPositionController::OnLevelStart>(this));
  EventBus<Orlimo::FinishPassedEvent>::AddListener(
      EventListener<Orlimo::FinishPassedEvent>::Of<&CharacterVisualPositionController::OnLevelFinished>(this));
  _subscribed = true;
}

void CharacterVisualPositionController::OnDisabled() {
  // With no event bus module to be had, nothing is removed and _subscribed stays true.
  if (!_subscribed || !Orlimo::EventBusConfigModule::TryGetInstance()) return;
  _subscribed = false;
  EventBus<Orlimo::LevelStartEvent>::RemoveListener(
      EventListener<Orlimo::LevelStartEvent>::Of<&CharacterVisualPositionController::OnLevelStart>(this));
  EventBus<Orlimo::FinishPassedEvent>::RemoveListener(
      EventListener<Orlimo::FinishPassedEvent>::Of<&CharacterVisualPositionController::OnLevelFinished>(this));
}

void CharacterVisualPositionController::OnFirstFrame() {
  _gridManager = Engine::Handle<GridManager>(Orlimo::InterfaceBus<GridManager>::Get());
}

void CharacterVisualPositionController::RaycastForGroundWhenBallIsThrown() {
  // The ray starts 1 above and is 1.1 long, so it reaches 0.1 below the visual: standing at 0.3 it
  // covers 1.3 down to 0.2 and finds that ground again.
  const glm::vec3 origin = transform().position() + glm::vec3(0.0f, ProbeHeight, 0.0f);
  auto hit = world().Service<Engine::PhysicsWorld>().Raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), ProbeLength,
                                                             unbreakableGroundMask);
  _isOnUnbreakableGround = hit.has_value();
  // A miss clears the old hit, so its point cannot set the height later.
  _hit = hit ? *hit : Engine::RaycastHit{};
}

void CharacterVisualPositionController::OnAfterFrame() {
  GridManager* grid = _gridManager.Get();
  // A grid built after this visual's first frame is picked up as soon as it is registered, and so
  // is the next level's grid once it has taken this one's cells over.
  if (!grid || !grid->IsBuilt()) {
    grid = Orlimo::InterfaceBus<GridManager>::Get();
    _gridManager = Engine::Handle<GridManager>(grid);
  }
  GridNode* node = grid ? grid->GetGridFromWorldPosition(transform().position()) : nullptr;
  if (!node) {
    if (!_warnedNoGrid) {
      _warnedNoGrid = true;
      world().log().Warning("CharacterVisualPositionController on '" + name() +
                            "': no grid manager with a built grid is registered; the visual keeps its height");
    }
    // Without a cell, even a recorded ground hit is not applied.
    return;
  }
  Engine::Transform& t = transform();
  glm::vec3 position = t.position();
  // With cells of 0.2 and a surface at -0.2, this gives -0.1 before the start and -0.5 after it.
  position.y = node->GetCeilPosition().y + GridSettings::Instance().nodeSize * gridOffsetMultiplier;
  // The flag alone is not enough: ChangeOnGroundStatus can set it without a hit.
  if (_isOnUnbreakableGround && _hit.transform.Get()) position.y = _hit.point.y;
  t.SetPosition(position);
}

}  // namespace Zephlark::Game
