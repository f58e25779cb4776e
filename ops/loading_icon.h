#pragma once
// A spinner for "an ad is loading": while shown it turns about its local z axis.

#include "engine/core/component.h"

namespace Zephlark::Verdalis {

class LoadingIcon : public Engine::Behaviour {
 public:
  // Degrees per second about the local z axis; negative turns clockwise.
  float rotationSpeed = -60.0f;

  LoadingIcon() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnFrame() override;
  // Shows / hides the icon's object.
  void Display();
  void Hide();
};

}  // namespace Zephlark::Verdalis
