#pragma once
// The success screen: the success menu opens with the success camera. Nothing moves this state
// on; the menu's next-level button loads the next level, whose machine starts afresh.

#include "game/flow/camera_changer_state.h"

namespace Zephlark::Game {

class LevelSuccessState : public CameraChangerState {
 public:
  void OnEnter() override;
  void OnExit() override;
};

}  // namespace Zephlark::Game
