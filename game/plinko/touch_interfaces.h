#pragma once
// The two touch interfaces of the track: the character's touch handler calls OnInteract on what
// it walks into (finish lines, doors, gates), and its collector calls OnCollect on what it picks
// up (the plinko balls lying on the grid).
//
// Kept here until the track's props bring the shared declarations; they must stay the same shape.

namespace Zephlark::Game {

class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual void OnInteract() = 0;
};

class ICollectible {
 public:
  virtual ~ICollectible() = default;
  virtual void OnCollect() = 0;
};

}  // namespace Zephlark::Game
