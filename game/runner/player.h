#pragma once
// Marks the character. While enabled its transform is registered on the interface bus under
// Transform, where other parts of the game fetch the character's position.

#include "engine/core/component.h"

namespace Zephlark::Game {

class Player final : public Engine::Behaviour {
 public:
  Player() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool _registered = false;
};

}  // namespace Zephlark::Game
