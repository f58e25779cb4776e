#pragma once
// The tutorial flow's first state: the tutorial menu is open, and while this state is current a
// click on the menu's start button starts the level and moves to the gameplay state.

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"
#include "framework/flow/state.h"

namespace Zephlark::Game {

class TutorialState : public Orlimo::State {
 public:
  void OnEnter() override;
  void OnExit() override;
  // Bound to the start button while the state is enabled (current).
  void OnEnabled() override;
  void OnDisabled() override;

  // The start button's handler: LevelStartEvent(0, 0), then the gameplay state of States.
  void StartLevel();

 private:
  Engine::Handle<Engine::Button> _boundButton;
  Engine::UiListenerId _buttonListener = 0;
};

}  // namespace Zephlark::Game
