#pragma once
// How levels follow one another once the player has completed the last level of the database:
// in database order again, or in random order.

#include <string>

namespace Zephlark::Orlimo {

enum class LevelLoadMethodAfterCompletion : int { Linear = 0, Randomized = 1 };

// "Linear", "Randomized".
std::string ToString(LevelLoadMethodAfterCompletion value);

}  // namespace Zephlark::Orlimo
