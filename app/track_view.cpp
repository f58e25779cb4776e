#include "app/track_view.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/events/interface_bus.h"
#include "game/doors/door.h"
#include "game/grid/grid_manager.h"

namespace Zephlark::App {

std::optional<TrackView> TrackWatcher::Look() {
  Engine::Transform* character = Orlimo::InterfaceBus<Engine::Transform>::Get();
  Game::GridManager* grid = Orlimo::InterfaceBus<Game::GridManager>::Get();
  if (!character || !grid || !grid->IsBuilt()) return std::nullopt;
  TrackView view;
  const glm::vec3 at = character->position();
  view.characterX = at.x;
  // Cell centres run from startPosX in steps of nodeSize; the edges lie half a cell outside them.
  const float half = grid->nodeSize() * 0.5f;
  view.left = grid->transform().position().x + grid->startPosX() - half;
  view.right = view.left + grid->nodeSize() * static_cast<float>(grid->gridAmountX());

  // A new grid is a new level: look its doors up once.
  if (grid != _grid) {
    _grid = grid;
    _doors.clear();
    for (Game::Door* door : grid->world().FindObjectsOfType<Game::Door>()) _doors.emplace_back(door);
  }
  float best = 0.0f;
  for (const Engine::Handle<Game::Door>& handle : _doors) {
    const Game::Door* door = handle.Get();
    if (!door) continue;
    const glm::vec3 d = door->transform().position();
    if (d.z <= at.z || d.z - at.z > sight) continue;
    const float value = door->GetShownValue();
    if (!view.aim || value > best) {
      view.aim = d.x;
      best = value;
    }
  }
  return view;
}

}  // namespace Zephlark::App
