#pragma once
// A level state that selects a camera view when entered: its OnEnter announces `cameraName`
// with ChangeCameraEvent, which the CameraManager turns into the active view. Derived states call
// it at the point of their entry where the camera switches.

#include <string>

#include "framework/flow/state.h"

namespace Zephlark::Game {

class CameraChangerState : public Orlimo::State {
 public:
  // The camera view this state selects (an animator state of the camera rig).
  std::string cameraName;

  void OnEnter() override;
  void OnExit() override {}
};

}  // namespace Zephlark::Game
