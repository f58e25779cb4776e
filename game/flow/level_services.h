#pragma once
// The level management the flow relies on, reached through the level service locator. A scene
// with a level display or a success menu needs a registered loader; without one the failure
// names who asked and how to fix the module registry.

#include <string_view>

#include "levels/i_level_loader.h"

namespace Zephlark::Game {

// The active loader; OrlimoCommonException when the locator has none.
Orlimo::ILevelLoader& ActiveLevelLoader(std::string_view who);

}  // namespace Zephlark::Game
