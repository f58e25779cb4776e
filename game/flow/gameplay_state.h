#pragma once
// The tutorial flow's play state: the always-open menu is shown. Only an explicit transition leaves it.

#include "framework/flow/state.h"

namespace Zephlark::Game {

class GameplayState : public Orlimo::State {
 public:
  void OnEnter() override;
  void OnExit() override;
};

}  // namespace Zephlark::Game
