#pragma once
// The game's fixed names.

namespace Zephlark::Game::Constants {

inline constexpr const char* GameName = "GAME NAME HERE";

}  // namespace Zephlark::Game::Constants
