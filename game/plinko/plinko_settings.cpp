/*
 * Picks the colour that belongs to a sack level from the scene's list.
 */
#include "game/plinko/plinko_settings.h"

#include <algorithm>

#include "framework/core/orlimo_exception.h"

namespace Zephlark::Game {

const Engine::Color& PlinkoSettings::SackColor(int level) const {
  // Comes before the clamp, since an empty list would make last -1, below the lower bound 0.
  if (sackColors.empty()) {
    throw Orlimo::OrlimoCommonException("PlinkoSettings on '" + name() +
                                        "': sackColors is empty; give it one colour per sack level");
  }
  const int last = static_cast<int>(sackColors.size()) - 1;
  return sackColors[static_cast<size_t>(std::clamp(level, 0, last))];
}

}  // namespace Zephlark::Game
