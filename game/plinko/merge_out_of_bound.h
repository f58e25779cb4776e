#pragma once
// The area around the slots: a sack dropped there goes back to its slot, nothing else happens.

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/standins/finger.h"

namespace Engine {
class DropTarget;
}  // namespace Engine

namespace Zephlark::Game {

class MergeOutOfBound final : public Engine::Behaviour {
 public:
  MergeOutOfBound() { SetFrameMoments(Engine::FrameMoment::None); }

  // Receives drops from the drop target on its object while enabled.
  void OnEnabled() override;
  void OnDisabled() override;

  void HandleDeploy(Engine::GameObject& dropped, const Engine::Finger& finger);

 private:
  Engine::Handle<Engine::DropTarget> _dropTarget;
  int _dropListener = 0;
};

}  // namespace Zephlark::Game
