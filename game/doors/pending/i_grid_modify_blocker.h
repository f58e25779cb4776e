#pragma once
// Local stand-in for the marker a thrown ball looks for before digging
// (game/grid/i_grid_modify_blocker.h on the runner branch, not merged yet).

namespace Zephlark::Game {

class IGridModifyBlocker {
 public:
  virtual ~IGridModifyBlocker() = default;
};

}  // namespace Zephlark::Game
