#pragma once
// Values read back from the preference store are input: a save may be damaged or edited by hand.
// Where a stored value is read, these keep it in the range the game can use; a value outside it
// is replaced by a sound one with a warning naming the key, the stored value and the value used.

#include <string_view>

namespace Zephlark::Orlimo {

// `stored` when it lies in [min, max]; otherwise `sound`, with a warning.
int CheckedStoredInt(std::string_view key, int stored, int min, int max, int sound);
// `stored` when it is finite and lies in [min, max]; otherwise `sound`, with a warning.
float CheckedStoredFloat(std::string_view key, float stored, float min, float max, float sound);

}  // namespace Zephlark::Orlimo
