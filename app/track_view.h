#pragma once
// What a player sees of the run, for the autoplayer: where the character stands across the track,
// where the track's edges are, and the best door coming up (the one showing the highest value),
// in world x. The character and the grid are read from the interface bus, where they announce
// themselves; the doors are looked up once per level. Nothing while the character or the grid is
// missing (before a level, on the board).

#include <optional>
#include <vector>

#include "engine/core/handle.h"

namespace Zephlark::Game {
class Door;
class GridManager;
}  // namespace Zephlark::Game

namespace Zephlark::App {

struct TrackView {
  float characterX = 0.0f;
  float left = 0.0f;   // world x of the track's left edge
  float right = 0.0f;  // and of its right edge
  // The x of the door worth running through next, when one is in sight.
  std::optional<float> aim;
};

class TrackWatcher {
 public:
  // How far ahead a door is in sight, in world units.
  float sight = 30.0f;

  std::optional<TrackView> Look();

 private:
  const Game::GridManager* _grid = nullptr;  // the level the doors were looked up for; compared only
  std::vector<Engine::Handle<Game::Door>> _doors;
};

}  // namespace Zephlark::App
