#pragma once
// What kind of level an entry of the level database is. The loader skips tutorials once the
// player has completed the last level of the database.

#include <string>

namespace Zephlark::Orlimo {

enum class LevelType : int { Normal = 0, Tutorial = 1, Bonus = 2 };

// "Normal", "Tutorial", "Bonus".
std::string ToString(LevelType value);

}  // namespace Zephlark::Orlimo
