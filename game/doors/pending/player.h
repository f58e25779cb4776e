#pragma once
// Local stand-in for the character's marker (game/runner/player.h on the runner branch, not
// merged yet): registers its transform on the interface bus under Transform while enabled.

#include "engine/core/component.h"

namespace Zephlark::Game {

class Player final : public Engine::Behaviour {
 public:
  Player() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace Zephlark::Game
