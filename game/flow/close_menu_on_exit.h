#pragma once
// How a state closes its menu as it is left: Menu<T>::Close() closes whichever menu is open, so
// a state whose level is being destroyed leaves the menus alone. Its own menus go with it, and
// the open menu may already be the next level's, built in the same frame.

#include "engine/core/component.h"
#include "framework/flow/teardown.h"

namespace Zephlark::Game {

template <class TMenu>
void CloseMenuOnExit(const Engine::Component& state) {
  if (!Orlimo::IsBeingDestroyed(state)) TMenu::Close();
}

}  // namespace Zephlark::Game
