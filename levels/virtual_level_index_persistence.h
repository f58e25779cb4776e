#pragma once
// Whether the loader restores the virtual level index (the level number the player sees, minus
// one) from the stored progression when the game starts.

#include <string>

namespace Zephlark::Orlimo {

enum class VirtualLevelIndexPersistence : int { Volatile = 0, Persistent = 1 };

// "Volatile", "Persistent".
std::string ToString(VirtualLevelIndexPersistence value);

}  // namespace Zephlark::Orlimo
