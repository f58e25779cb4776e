#pragma once
// The success screen. While it is open its next-level button records the finished level as a
// success with the progression manager and asks the level loader for the next level; a press
// while a level is loading is ignored, so repeated presses load once.

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"
#include "framework/flow/menu.h"

namespace Zephlark::Game {

class LevelSuccessMenu : public Orlimo::Menu<LevelSuccessMenu> {
 public:
  // The next-level button (editor-set).
  Engine::Handle<Engine::Button> toNextLevelButtons;

  // Bind and unbind the button; they replace the default handling, so OpenEvent / CloseEvent
  // are not called.
  void OnOpen() override;
  void OnClose() override;
  void OnToNextLevelButtonClicked();

  bool IsButtonBound() const { return _buttonListener != 0; }

 private:
  Engine::UiListenerId _buttonListener = 0;
  Engine::Handle<Engine::Button> _boundButton;
};

}  // namespace Zephlark::Game
