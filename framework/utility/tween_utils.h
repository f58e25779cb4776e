#pragma once
// Tween state helpers of Utils (the rest of Utils is in utils.h).

#include "engine/tween/tween.h"

namespace Zephlark::Orlimo::Utils {

// Whether the tween is active (not killed or finished, its target alive) and playing (not paused,
// not at its end). A default handle answers false.
inline bool IsActiveAndPlaying(const Engine::Tween& t) { return t.IsActive() && t.IsPlaying(); }

}  // namespace Zephlark::Orlimo::Utils
