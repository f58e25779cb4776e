#pragma once
// Something a collector picks up on contact (the plinko balls on the track).

namespace Zephlark::Game {

class ICollectible {
 public:
  virtual ~ICollectible() = default;
  // A collector touched the object.
  virtual void OnCollect() = 0;
};

}  // namespace Zephlark::Game
