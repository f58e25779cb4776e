#pragma once
// What a player sees of the run, for the autoplayer: where the character stands across the track,
// where the track's edges are, and the lane worth running in: through the door showing the best
// value ahead, over pickups and the plinko balls a grinder scattered, clear of obstacles, in world
// x. The character and the grid are read from the interface bus, where they announce themselves;
// the doors, pickups, obstacles and grinders are looked up once per level and read where they are
// now at every look; the scattered plinko balls are looked for now and then while a grinder is
// near. Nothing while the character or the grid is missing (before a level, on the board).

#include <optional>
#include <vector>

#include "engine/core/handle.h"

namespace Engine {
class Behaviour;
}

namespace Zephlark::Game {
class GridManager;
}  // namespace Zephlark::Game

namespace Zephlark::App {

struct TrackView {
  float characterX = 0.0f;
  float left = 0.0f;   // world x of the track's left edge
  float right = 0.0f;  // and of its right edge
  // The x worth heading for, when anything ahead is worth steering for or away from.
  std::optional<float> aim;
};

// Something ahead on the track: where it stands, how wide it is, and what touching it is worth
// (above 0 draws the character, below 0 keeps it away).
struct TrackThing {
  float x = 0.0f;
  float z = 0.0f;
  float halfWidth = 0.5f;
  float worth = 0.0f;
};

// What touching things is worth to the autoplayer: a door by the value it shows, a pickup a
// little, an obstacle very much less than nothing.
struct TrackWorths {
  static constexpr float GoodDoor = 10.0f;  // plus the value it shows, up to 10 more
  static constexpr float BadDoor = -20.0f;
  static constexpr float Pickup = 5.0f;
  static constexpr float PlinkoBall = 2.0f;
  static constexpr float Obstacle = -100.0f;
};

// The x between `left` and `right` with the most worth ahead of `fromZ` for a character
// `halfWidth` wide, things nearer counting more; of equally good lanes the one nearest `fromX`.
// None when nothing ahead is worth anything.
std::optional<float> BestLane(const std::vector<TrackThing>& ahead, float fromX, float fromZ, float left, float right,
                              float halfWidth);

class TrackWatcher {
 public:
  // How far ahead things are in sight, in world units.
  float sight = 30.0f;
  // Half the character's width.
  float characterHalfWidth = 0.3f;

  std::optional<TrackView> Look();

 private:
  const Game::GridManager* _grid = nullptr;  // the level the things were looked up for; compared only
  // The level's doors, pickups and obstacles, each with its kind (looked up once per level).
  enum class Kind { Door, Obstacle, Pickup };
  struct Thing {
    Engine::Handle<Engine::Behaviour> behaviour;
    Kind kind;
  };
  std::vector<Thing> _things;
  std::vector<Engine::Handle<Engine::Behaviour>> _grinders;
  std::vector<Engine::Handle<Engine::Behaviour>> _plinkoBalls;  // scattered on the track, last looked for
  int _looks = 0;
  std::vector<TrackThing> _ahead;  // scratch
};

}  // namespace Zephlark::App
