#pragma once
// Marks a door's doorData field for the level editor's kind picker; no behaviour at run time.

namespace Zephlark::Game {

struct DoorAttribute {};

}  // namespace Zephlark::Game
