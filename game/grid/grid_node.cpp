#include "game/grid/grid_node.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "game/grid/grid_manager.h"
#include "game/grid/grid_settings.h"

namespace Zephlark::Game {

GridNode::GridNode(GridManager& grid, Engine::Handle<Engine::GameObject> nodeObject, int x, int z, bool isPushable)
    : nodeObject(nodeObject), isPushable(isPushable), x(x), z(z), _grid(&grid) {}

std::span<const Engine::Handle<Engine::GameObject>> GridNode::visualObjectsBelow() const {
  if (_belowCount == 0) return {};
  return {_grid->BelowCubesOf(x, z), _belowCount};
}

std::span<const uint8_t> GridNode::depthObjectsBelow() const {
  if (_belowCount == 0) return {};
  return {_grid->BelowDepthsOf(x, z), _belowCount};
}

glm::vec3 GridNode::CubePosition(int depth) const {
  const float size = _grid->nodeSize();
  return {_grid->startPosX() + size * static_cast<float>(x), -size * static_cast<float>(depth + 1),
          size * static_cast<float>(z)};
}

glm::vec3 GridNode::GetCeilPosition() const { return CubePosition(depthLevel); }

void GridNode::ApplyPressure(int power, std::span<int> brokenDepths) {
  const int target = std::clamp(power, 1, _grid->maxDepth());
  if (target <= depthLevel || !isPushable) return;
  const int counted = std::min(target, static_cast<int>(brokenDepths.size()));
  for (int d = depthLevel; d < counted; ++d) ++brokenDepths[static_cast<size_t>(d)];
  ChangeDepth(target);
}

bool GridNode::Shows(const Engine::GameObject* cube, int depth) const {
  if (!cube || !cube->activeSelf()) return false;
  // Cells and depths are a node apart; the tolerance only absorbs rounding through parents.
  const glm::vec3 offset = cube->transform().position() - CubePosition(depth);
  const float tolerance = 0.1f * _grid->nodeSize();
  return glm::dot(offset, offset) < tolerance * tolerance;
}

void GridNode::ReturnToPool(Engine::GameObject& cube, int depth) {
  if (Engine::ObjectPool* pool = _grid->DepthPool(depth)) pool->Return(cube);
}

void GridNode::KeepBelow(int fromDepth, int toDepth) {
  if (_belowCount == 0) return;
  Engine::Handle<Engine::GameObject>* const below = _grid->BelowCubesOf(x, z);
  uint8_t* const belowDepths = _grid->BelowDepthsOf(x, z);
  size_t kept = 0;
  for (size_t k = 0; k < _belowCount; ++k) {
    const int d = belowDepths[k];
    Engine::GameObject* cube = below[k].Get();
    // A pool that ran out may have moved the cube to another cell (or made it this cell's top):
    // then it is no longer this cell's to keep or return.
    const bool ours = below[k] != nodeObject && Shows(cube, d);
    if (ours && d >= fromDepth && d <= toDepth) {
      below[kept] = below[k];
      belowDepths[kept] = static_cast<uint8_t>(d);
      ++kept;
    } else if (ours) {
      ReturnToPool(*cube, d);
    }
  }
  for (size_t k = kept; k < _belowCount; ++k) below[k].Reset();
  _belowCount = static_cast<uint8_t>(kept);
}

void GridNode::FillBelow(int toDepth) {
  toDepth = std::min(toDepth, _grid->maxDepth());
  const int from = depthLevel + 1;
  if (toDepth < from) return;
  Engine::Handle<Engine::GameObject>* const below = _grid->BelowCubesOf(x, z);
  uint8_t* const belowDepths = _grid->BelowDepthsOf(x, z);
  // The kept cubes are a sorted subset of from … toDepth; merge the missing ones in by depth.
  std::array<Engine::Handle<Engine::GameObject>, GridSettings::MaxDepthLimit> cubes;
  std::array<uint8_t, GridSettings::MaxDepthLimit> depths;
  size_t count = 0;
  size_t next = 0;
  const glm::vec3 scale(_grid->nodeSize());
  for (int d = from; d <= toDepth; ++d) {
    if (next < _belowCount && belowDepths[next] == d) {
      cubes[count] = below[next++];
      depths[count++] = d;
      continue;
    }
    Engine::ObjectPool* pool = _grid->DepthPool(d);
    Engine::GameObject* cube = pool ? pool->Spawn(CubePosition(d), glm::quat(1, 0, 0, 0), &pool->transform()) : nullptr;
    if (!cube) continue;  // the pool logged why
    cube->transform().SetLocalScale(scale);
    cube->SetName("inner");
    cubes[count] = Engine::Handle<Engine::GameObject>(cube);
    depths[count++] = static_cast<uint8_t>(d);
  }
  std::copy_n(cubes.begin(), count, below);
  std::copy_n(depths.begin(), count, belowDepths);
  _belowCount = static_cast<uint8_t>(count);
}

// Returns come before spawns, so a full pool hands back this cell's own cubes rather than taking
// another cell's. Cubes below that stay at their depth are kept where they are: giving one back
// and spawning again would bring the same cube back to the same place.
void GridNode::ChangeDepth(int t) {
  const int oldDepth = depthLevel;
  Engine::GameObject* oldCube = nodeObject.Get();
  depthLevel = t;
  KeepBelow(t + 1, _grid->maxDepth());
  // An untouched cell has no top cube to dispose of: its surface cube, drawn by the grid, is not
  // drawn from now on.
  if (oldCube && oldDepth > 0 && Shows(oldCube, oldDepth)) ReturnToPool(*oldCube, oldDepth);
  // The new top cube lives in this row's band.
  Engine::ObjectPool* pool = _grid->DepthPool(t);
  Engine::GameObject* cube = pool ? pool->Spawn(CubePosition(t), glm::quat(1, 0, 0, 0), _grid->BandOf(z)) : nullptr;
  if (cube) cube->transform().SetLocalScale(glm::vec3(_grid->nodeSize()));
  nodeObject = Engine::Handle<Engine::GameObject>(cube);
  FillBelow(_grid->maxDepth());
}

void GridNode::AddCubesBelow(int targetDepth) {
  if (depthLevel + static_cast<int>(_belowCount) >= targetDepth) return;
  KeepBelow(depthLevel + 1, targetDepth);
  FillBelow(targetDepth);
}

void GridNode::ClearCubeBelows() { KeepBelow(1, 0); }

}  // namespace Zephlark::Game
