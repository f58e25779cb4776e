#pragma once
// One cell of the block grid: a column whose top cube sits at the cell's depth, with coloured
// cubes shown below it once the cell or a neighbour has been dug into. Owned by the grid manager's
// matrix; pointers to nodes are valid while the manager lives (within one call, by the usual rule).

#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Zephlark::Game {

class GridManager;

class GridNode {
 public:
  GridNode() = default;
  // The cubes shown below live in the manager's storage, maxDepth entries per cell (see
  // GridManager::BelowCubesOf), so a node is small: a grid holds tens of thousands.
  GridNode(GridManager& grid, Engine::Handle<Engine::GameObject> nodeObject, int x, int z, bool isPushable);

  // The current top cube: a pooled cube of the cell's depth colour once pressed; none while the
  // cell is untouched (the grid draws its surface cube).
  Engine::Handle<Engine::GameObject> nodeObject;
  int depthLevel = 0;                             // layers pressed down; 0 = untouched
  bool isPushable = false;                        // whether pressure can change the cell
  int x = 0;                                      // column, 0 … gridAmountX - 1
  int z = 0;                                      // row, 0 … gridAmountZ - 1

  // The pooled cubes shown under the top cube, and for each the depth (= pool index) it came from.
  std::span<const Engine::Handle<Engine::GameObject>> visualObjectsBelow() const;
  std::span<const uint8_t> depthObjectsBelow() const;

  // Presses the cell to `power` clamped to 1 … maxDepth; counts every layer that breaks in
  // brokenDepths[layer]. Nothing happens when the cell is already that deep or is static.
  void ApplyPressure(int power, std::span<int> brokenDepths);
  // Puts the cell at depth t: a new top cube from pool t, the old one returned (or the surface
  // cube no longer drawn), and a full
  // column of coloured cubes below it down to maxDepth.
  void ChangeDepth(int t);
  // Shows coloured cubes below the top cube down to `targetDepth` (side walls next to a deeper
  // neighbour); nothing when as many are shown already.
  void AddCubesBelow(int targetDepth);
  // Returns every cube shown below to its pool.
  void ClearCubeBelows();
  // The world position of the cell's top cube: on the (possibly dug) surface of the cell. Computed
  // from the cell and its depth, so it stays right even when a pool has taken the cube back.
  glm::vec3 GetCeilPosition() const;
  // The world position of the centre of a cube of depth `depth` in this cell.
  glm::vec3 CubePosition(int depth) const;

 private:
  // Whether `cube` stands where this cell shows its cube of `depth`: a pool that ran out may have
  // recycled it into another cell, which then owns it.
  bool Shows(const Engine::GameObject* cube, int depth) const;
  void ReturnToPool(Engine::GameObject& cube, int depth);
  // Keeps the cubes below whose depth is within fromDepth … toDepth; returns the others.
  void KeepBelow(int fromDepth, int toDepth);
  // Shows a cube of every depth from depthLevel + 1 to toDepth (at most maxDepth) below the top.
  void FillBelow(int toDepth);

  GridManager* _grid = nullptr;  // the owner of this node
  uint8_t _belowCount = 0;       // entries of this cell's share of the storage in use
};

}  // namespace Zephlark::Game
