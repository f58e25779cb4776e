#pragma once
// The tutorial flow's last state: the ending menu is shown. Only an explicit transition leaves it.

#include "framework/flow/state.h"

namespace Zephlark::Game {

class EndingState : public Orlimo::State {
 public:
  void OnEnter() override;
  void OnExit() override;
};

}  // namespace Zephlark::Game
