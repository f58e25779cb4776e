#pragma once
// A component that runs one action at a chosen moment of its life, so a scene object made by a
// designer can trigger framework work (load the first level, remove itself) without code of its
// own. Created and first-frame actions run once; an enabled action runs on every enabling.

#include "engine/core/component.h"

namespace Zephlark::Orlimo {

enum class InitActionTime : int { OnCreated = 0, OnEnabled = 1, OnFirstFrame = 2 };

class InitActionBehaviour : public Engine::Behaviour {
 public:
  // When PerformAction runs.
  InitActionTime actionTime = InitActionTime::OnFirstFrame;

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;

  // The action. It may destroy this component or its object; nothing runs after it here.
  virtual void PerformAction() = 0;

 protected:
  InitActionBehaviour() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }
};

}  // namespace Zephlark::Orlimo
