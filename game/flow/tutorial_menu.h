#pragma once
// The tutorial flow's first screen with its start button, which the tutorial state binds while
// it is current. Opening and closing only show and hide it; OpenEvent / CloseEvent are never called.

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "framework/flow/menu.h"

namespace Zephlark::Game {

class TutorialMenu : public Orlimo::Menu<TutorialMenu> {
 public:
  Engine::Handle<Engine::Button> StartGameButton;

  void OnOpen() override {}
  void OnClose() override {}
};

}  // namespace Zephlark::Game
