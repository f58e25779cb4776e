#pragma once
// The tutorial flow's gameplay screen: opening and closing only show and hide it; its OpenEvent
// and CloseEvent are never called.

#include "framework/flow/menu.h"

namespace Zephlark::Game {

class AlwaysOpenMenu : public Orlimo::Menu<AlwaysOpenMenu> {
 public:
  void OnOpen() override {}
  void OnClose() override {}
};

}  // namespace Zephlark::Game
