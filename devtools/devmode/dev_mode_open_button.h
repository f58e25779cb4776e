#pragma once
// Reveals the hidden developer panel after `nClickToActivate` presses of a hidden button, each
// within `interClickTimeout` seconds of the one before. Once revealed the panel stays open: the
// component disables itself and later presses do nothing.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class GameObject;
}

namespace Zephlark::Orlimo::DevModeSystem {

class DevModeOpenButton : public Engine::Behaviour {
 public:
  DevModeOpenButton() { SetFrameMoments(Engine::FrameMoment::FirstFrame | Engine::FrameMoment::Frame); }

  // Presses that reveal the panel.
  int nClickToActivate = 5;
  // Seconds (game time) allowed between two presses before the count starts again.
  float interClickTimeout = 1.0f;
  // The panel; hidden on the first frame.
  Engine::Handle<Engine::GameObject> hiddenUIToActivate;

  // Bound to the hidden button's click.
  void OnHiddenButtonClicked();
  // Presses counted so far.
  int PressCount() const { return nClick; }

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  int nClick = 0;
  float clickTimeCounter = 0.0f;
};

}  // namespace Zephlark::Orlimo::DevModeSystem
