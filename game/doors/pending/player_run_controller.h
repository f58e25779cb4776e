#pragma once
// Local stand-in for the character's running controller (game/runner/player_run_controller.h on
// the runner branch, not merged yet): the lids only ask whether an object carries one.

#include "engine/core/component.h"

namespace Zephlark::Game {

class PlayerRunController final : public Engine::Behaviour {
 public:
  PlayerRunController();
};

}  // namespace Zephlark::Game
