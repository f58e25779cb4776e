#pragma once
// Something the running character reacts to by touching it: pickups, gates, sealers, finish lines.
// The character's touch handler calls OnInteract on the first component of the touched object
// that implements it.

namespace Zephlark::Game {

class IInteractable {
 public:
  virtual ~IInteractable() = default;
  // The character touched the object.
  virtual void OnInteract() = 0;
};

}  // namespace Zephlark::Game
