#pragma once
// The success screen. While it is open its next-level button records the finished level as a
// success with the progression manager and asks the level loader for the next level; a press
// while a level is loading is ignored, so repeated presses load once. A success screen that fades
// out (closeSeconds above 0) leaves first: the press records the level at once, and the next
// level is loaded when the screen has gone.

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
  void OnClosed() override;
  void OnToNextLevelButtonClicked();

  bool IsButtonBound() const { return _buttonListener != 0; }
  // The next level was asked for and is loaded once the screen has faded out.
  bool IsNextLevelPending() const { return _nextLevelPending; }

 private:
  bool _nextLevelPending = false;
  Engine::UiListenerId _buttonListener = 0;
  Engine::Handle<Engine::Button> _boundButton;
};

}  // namespace Zephlark::Game
