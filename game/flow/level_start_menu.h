#pragma once
// The start screen: the level number, the upgrade buttons and the tap area that begins the level.
// Its open and close handling is the default one (the wired OpenEvent / CloseEvent callbacks).

#include "framework/flow/menu.h"

namespace Zephlark::Game {

class LevelStartMenu : public Orlimo::Menu<LevelStartMenu> {};

}  // namespace Zephlark::Game
