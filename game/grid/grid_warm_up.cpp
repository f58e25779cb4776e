#include "game/grid/grid_warm_up.h"

#include "engine/core/world.h"
#include "game/grid/grid_manager.h"

namespace Zephlark::Game {

void GridWarmUp::OnCreated() {
  // A root (as the splash screen spawns it) outlives the scene it was made in.
  if (!transform().parent()) world().DontDestroyOnLoad(gameObject());
}

void GridWarmUp::OnFrame() {
  GridManager* built = grid.Get();
  // Taken over by a level's grid (it has no cells left), or passed over for a grid of other
  // settings (its pools are gone): nothing of it is needed any more.
  if (!built || !built->HasCells() || !built->OwnsDepthPools()) {
    world().Destroy(&gameObject());
    return;
  }
  built->BuildStep(cubesPerFrame);
}

}  // namespace Zephlark::Game
