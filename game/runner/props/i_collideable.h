#pragma once
// Something that blocks the running character: touching it calls OnCollide and knocks the
// character back.

namespace Zephlark::Game {

class ICollideable {
 public:
  virtual ~ICollideable() = default;
  // The character ran into the object (the knock-back is the touch handler's).
  virtual void OnCollide() = 0;
};

}  // namespace Zephlark::Game
