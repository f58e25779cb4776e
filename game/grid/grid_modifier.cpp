#include "game/grid/grid_modifier.h"

#include <algorithm>
#include <cstdlib>

#include "framework/events/interface_bus.h"
#include "game/grid/grid_settings.h"

namespace Zephlark::Game {

GridManager* GridModifier::Grid() {
  if (GridManager* grid = _gridManager.Get()) return grid;
  _gridManager = Engine::Handle<GridManager>(Orlimo::InterfaceBus<GridManager>::Get());
  GridManager* grid = _gridManager.Get();
  if ((!grid || !grid->IsBuilt()) && !_warnedNoGrid) {
    _warnedNoGrid = true;
    world().log().Warning("GridModifier on '" + name() + "': no grid manager with a built grid is registered; the ball cannot dig");
  }
  return grid;
}

void GridModifier::OnCreated() {
  constexpr size_t side = 2 * GridManager::NeighbourRoomDistance + 1;
  _neighbours.reserve(side * side);
  if (const GridSettings* settings = GridSettings::TryGetInstance()) {
    brokenDepthsForAFrame.reserve(static_cast<size_t>(std::max(settings->maxDepth, 0)) + 1);
  }
}

void GridModifier::OnFirstFrame() {
  if (GridManager* grid = Grid()) brokenDepthsForAFrame.assign(static_cast<size_t>(grid->maxDepth() + 1), 0);
}

void GridModifier::OnFrame() {
  if (power > 0 && size > 0 && canModify) ModifyGrid(transform().position(), size, power);
}

void GridModifier::ResetBrokenDepths() { std::fill(brokenDepthsForAFrame.begin(), brokenDepthsForAFrame.end(), 0); }

void GridModifier::AddBelowGrids(const AdjacentNeighbours& nodes, int depth) {
  for (GridNode* node : nodes) node->AddCubesBelow(depth);
}

void GridModifier::ModifyGrid(const glm::vec3& worldPos, int size, int power) {
  GridManager* grid = Grid();
  if (!grid) return;
  GridNode* centre = grid->GetGridFromWorldPosition(worldPos);
  if (!centre) return;
  // Sized once (on the first frame, or here when called before it).
  const size_t depths = static_cast<size_t>(grid->maxDepth() + 1);
  if (brokenDepthsForAFrame.size() != depths) brokenDepthsForAFrame.assign(depths, 0);

  ResetBrokenDepths();
  centre->ApplyPressure(power, brokenDepthsForAFrame);
  grid->GetAllNeighboursWithInDistance(centre, size, _neighbours);
  const int maxDepth = grid->maxDepth();
  // Whether m comes after n in the neighbour list and will be pressed when its turn comes: then
  // walls shown on m now would be replaced by its full column anyway, so they are left out.
  auto pressedLater = [&](const GridNode& m, const GridNode& n) {
    if (std::abs(m.x - centre->x) > size || std::abs(m.z - centre->z) > size) return false;
    if (m.z < n.z || (m.z == n.z && m.x < n.x) || &m == centre) return false;
    return m.isPushable && std::clamp(power - std::abs(m.x - centre->x), 1, maxDepth) > m.depthLevel;
  };
  for (GridNode* n : _neighbours) {
    // Taken before n is pressed; their walls then reach n's new depth.
    AdjacentNeighbours adjacent = grid->GetAdjacentNeighboursOnly(n);
    n->ApplyPressure(power - std::abs(n->x - centre->x), brokenDepthsForAFrame);
    AdjacentNeighbours walls;
    for (GridNode* m : adjacent) {
      if (!pressedLater(*m, *n)) walls.Add(m);
    }
    AddBelowGrids(walls, n->depthLevel);
  }
  OnGridModified.Invoke(std::span<const int>(brokenDepthsForAFrame));
}

}  // namespace Zephlark::Game
