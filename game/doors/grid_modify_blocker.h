#pragma once
// The lids of a door's holes: when the character reaches this trigger, the listed holes close.
// Thrown balls whose ground ray meets this object do not dig (IGridModifyBlocker), so the ground
// under the lids stays whole.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/grid/i_grid_modify_blocker.h"

namespace Zephlark::Game {

class HoleController;

class GridModifyBlocker final : public Engine::Behaviour, public IGridModifyBlocker {
 public:
  std::vector<Engine::Handle<HoleController>> holeControllers;  // closed in list order

  GridModifyBlocker() { SetFrameMoments(Engine::FrameMoment::None); }

  // CloseHoles on every listed hole that still exists.
  void CloseLids();

  void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Zephlark::Game
