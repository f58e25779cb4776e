#include "devtools/devmode/dev_mode_open_button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Zephlark::Orlimo::DevModeSystem {

void DevModeOpenButton::OnFirstFrame() {
  nClick = 0;
  if (Engine::GameObject* panel = hiddenUIToActivate.Get()) panel->SetActive(false);
  clickTimeCounter = interClickTimeout;
}

void DevModeOpenButton::OnFrame() {
  clickTimeCounter -= world().time().deltaTime();
  if (clickTimeCounter <= 0.0f) nClick = 0;
}

void DevModeOpenButton::OnHiddenButtonClicked() {
  // A click reaches a disabled component too: once the panel is open the count has passed the
  // goal, and nothing happens again.
  ++nClick;
  clickTimeCounter = interClickTimeout;
  if (nClick != nClickToActivate) return;
  world().log().Info("Activate hidden ui");
  if (Engine::GameObject* panel = hiddenUIToActivate.Get()) {
    panel->SetActive(true);
  } else {
    world().log().Error("DevModeOpenButton: No hidden UI to activate on " + name());
  }
  SetEnabled(false);
}

}  // namespace Zephlark::Orlimo::DevModeSystem
