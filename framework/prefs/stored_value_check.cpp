/*
 * Passes a stored number through when it lies within inclusive bounds, or else logs a warning and
 * returns the caller's sound value as given, so callers must choose one inside the bounds.
 */
#include "framework/prefs/stored_value_check.h"

#include <cmath>
#include <string>

#include "framework/core/debug_logger.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo {

namespace {

template <class T>
void WarnOutOfRange(std::string_view key, T stored, T min, T max, T sound) {
  DebugLogger::Warning(Format("Preferences: the saved \"{0}\" holds {1}, outside {2} to {3}; using {4}", key, stored,
                              min, max, sound));
}

}  // namespace

int CheckedStoredInt(std::string_view key, int stored, int min, int max, int sound) {
  if (stored >= min && stored <= max) return stored;
  WarnOutOfRange(key, stored, min, max, sound);
  return sound;
}

float CheckedStoredFloat(std::string_view key, float stored, float min, float max, float sound) {
  // The finite test refuses infinity even when a bound is itself infinite; NaN would fail the
  // comparisons anyway.
  if (std::isfinite(stored) && stored >= min && stored <= max) return stored;
  WarnOutOfRange(key, stored, min, max, sound);
  return sound;
}

}  // namespace Zephlark::Orlimo
