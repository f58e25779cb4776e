#pragma once
// What a player sees of the run, for the autoplayer: where the character stands across the track
// and where the track's edges are, in world x. Read from the interface bus, where the character
// and the grid announce themselves; nothing while either is missing (before a level, on the board).

#include <optional>

namespace Zephlark::App {

struct TrackView {
  float characterX = 0.0f;
  float left = 0.0f;   // world x of the track's left edge
  float right = 0.0f;  // and of its right edge
};

std::optional<TrackView> LookAtTrack();

}  // namespace Zephlark::App
