#pragma once
// Builds the session's first grid ahead of the first level, spread over frames: the splash screen
// spawns it (its content lists the "GridWarmUp" template), it keeps itself across the game
// scene's load and builds a stepwise GridManager on its own object, `cubesPerFrame` cubes or cells a
// frame (the depth pools first, each pool whole, then the cells row by row: nodes only, the grid
// draws their surface cubes). The first level's
// grid takes the cells, bands and pools over in its own build (GridManager::TakeOverPreviousGrid),
// finishing first whatever is left; the warm-up then goes. It goes too when a grid of other
// settings was built afresh (the pools it built are gone then).

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Zephlark::Game {

class GridManager;

class GridWarmUp final : public Engine::Behaviour {
 public:
  // Well under 1 ms a frame on a desktop: the 7,000 pooled cubes and 25,000 cells of the default
  // grid take some 20 frames of a two-second splash screen.
  static constexpr int DefaultCubesPerFrame = 1500;

  GridWarmUp() { SetFrameMoments(Engine::FrameMoment::Frame); }

  int cubesPerFrame = DefaultCubesPerFrame;
  // The stepwise grid it builds (on its own object).
  Engine::Handle<GridManager> grid;

  void OnCreated() override;
  void OnFrame() override;
};

}  // namespace Zephlark::Game
