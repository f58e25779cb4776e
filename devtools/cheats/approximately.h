#pragma once
// Float comparison for values the tools read back (the stopwatch at 0, a canvas group's alpha).

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zephlark::Game::Cheats {

// True when a and b differ by less than a millionth of the larger one, or by less than a few of
// the smallest positive floats near zero.
inline bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(0.000001f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace Zephlark::Game::Cheats
