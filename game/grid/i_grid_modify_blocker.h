#pragma once
// Marks an object over which a thrown ball does not dig: when a thrown ball's ground ray hits an
// object carrying a component with this interface, the ball's grid modifier stops working until
// the ray hits nothing or an object without one. The hole lids' blocker implements it.

namespace Zephlark::Game {

class IGridModifyBlocker {
 public:
  virtual ~IGridModifyBlocker() = default;
};

}  // namespace Zephlark::Game
