#pragma once
// The screen shown while the level runs and during the Plinko bonus. Default open and close
// handling (the wired OpenEvent / CloseEvent callbacks).

#include "framework/flow/menu.h"

namespace Zephlark::Game {

class LevelPlayMenu : public Orlimo::Menu<LevelPlayMenu> {};

}  // namespace Zephlark::Game
