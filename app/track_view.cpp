#include "app/track_view.h"

#include "engine/core/transform.h"
#include "framework/events/interface_bus.h"
#include "game/grid/grid_manager.h"

namespace Zephlark::App {

std::optional<TrackView> LookAtTrack() {
  Engine::Transform* character = Orlimo::InterfaceBus<Engine::Transform>::Get();
  Game::GridManager* grid = Orlimo::InterfaceBus<Game::GridManager>::Get();
  if (!character || !grid || !grid->IsBuilt()) return std::nullopt;
  TrackView view;
  view.characterX = character->position().x;
  // Cell centres run from startPosX in steps of nodeSize; the edges lie half a cell outside them.
  const float half = grid->nodeSize() * 0.5f;
  view.left = grid->transform().position().x + grid->startPosX() - half;
  view.right = view.left + grid->nodeSize() * static_cast<float>(grid->gridAmountX());
  return view;
}

}  // namespace Zephlark::App
