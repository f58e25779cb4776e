#pragma once
// Which frame a pose is read or written in: the world's, or the transform's own (relative to its
// parent). Two values; anything else that reaches a function taking a Space is refused.

#include <cstdint>
#include <string>
#include <string_view>

namespace Zephlark::Orlimo {

enum class Space : int32_t { World = 0, Self = 1 };

// Throws ArgumentOutOfRangeError naming `paramName` unless `space` is World or Self.
void CheckSpace(Space space, std::string_view paramName);

}  // namespace Zephlark::Orlimo
