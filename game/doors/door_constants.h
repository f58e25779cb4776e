#pragma once
// Names shared by the door system's assets.

namespace Zephlark::Game::DoorSystem {

// Menu folder of the door system's modules.
inline constexpr const char* MenuPrefix = "DoorSystem";

}  // namespace Zephlark::Game::DoorSystem
