#pragma once
// Ties a door to its holes: every ball a hole under `parent` swallows is one hit on the door on
// the same object.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class Transform;
}

namespace Zephlark::Game {

class Door;

class HoleManager final : public Engine::Behaviour {
 public:
  Engine::Handle<Engine::Transform> parent;  // holder of the door's holes

  HoleManager() { SetFrameMoments(Engine::FrameMoment::None); }

  // A hole's listener: one hit on the door with the hole's value.
  void IncreaseDoor(int val);

  // Takes the door and listens to every hole under parent (active ones, in hierarchy order).
  void OnCreated() override;

  Door* door() const { return _door.Get(); }

 private:
  Engine::Handle<Door> _door;
};

}  // namespace Zephlark::Game
