#pragma once
// The tutorial flow's ending screen: opening and closing only show and hide it; its OpenEvent
// and CloseEvent are never called.

#include "framework/flow/menu.h"

namespace Zephlark::Game {

class EndingMenu : public Orlimo::Menu<EndingMenu> {
 public:
  void OnOpen() override {}
  void OnClose() override {}
};

}  // namespace Zephlark::Game
