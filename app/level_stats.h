#pragma once
// The numbers a level's summary line carries besides its money: the character's shooter stats as
// the stat upgrades and the doors left them, and how far the character ran. Empty while there is
// no character.

#include <string>

namespace Zephlark::App {

// "damage 2, fire rate 0.6, distance 12.0, ran 96 m"
std::string DescribeLevelStats();

}  // namespace Zephlark::App
