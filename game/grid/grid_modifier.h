#pragma once
// Presses the grid under a ball: every frame while it may, the cells within `size` of its position
// go down to a depth that falls off by one per column away from the centre, which leaves a trench
// with a V-shaped cross-section. The layers broken in one modification are counted per depth and
// handed to the listeners of OnGridModified (the ball's fraction display).

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/callback_list.h"
#include "game/grid/grid_manager.h"

namespace Zephlark::Game {

class GridModifier final : public Engine::Behaviour {
 public:
  int size = 1;            // radius of the pressed square, in cells
  int power = 1;           // depth pressed at the centre
  bool canModify = false;  // the modifier may work this frame

  // Entry d: cells whose layer d broke during the current modification (maxDepth + 1 entries).
  std::vector<int> brokenDepthsForAFrame;
  // Raised after every modification with brokenDepthsForAFrame (valid during the call).
  Engine::CallbackList<std::span<const int>> OnGridModified;

  GridModifier() { SetFrameMoments(Engine::FrameMoment::FirstFrame | Engine::FrameMoment::Frame); }

  // Room for its lists when it is made (a thrown ball is made ahead of play), so its first
  // modification adds nothing.
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  // Presses the grid around the cell under worldPos (see the header comment), then raises
  // OnGridModified. Does nothing without a registered grid manager with a built grid.
  void ModifyGrid(const glm::vec3& worldPos, int size, int power);
  void ResetBrokenDepths();
  // AddCubesBelow(depth) on each node, in order.
  void AddBelowGrids(const AdjacentNeighbours& nodes, int depth);

 private:
  // The registered grid manager, taken from the interface bus when first needed.
  GridManager* Grid();

  Engine::Handle<GridManager> _gridManager;
  std::vector<GridNode*> _neighbours;  // reused by every modification
  bool _warnedNoGrid = false;
};

}  // namespace Zephlark::Game
