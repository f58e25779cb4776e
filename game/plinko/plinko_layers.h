#pragma once
// The physics layers of the peg board. Board balls touch the board's solid parts and the sacks'
// and catchers' triggers (and, when the layout says so, each other) and nothing else, so the run's
// objects never reach into the bonus; slots and the out-of-bounds area are touched by nothing and
// exist only for the drag layer's rays.

#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"

namespace Zephlark::Game {

struct PlinkoLayers {
  static constexpr int Ball = 24;   // board balls
  static constexpr int Board = 25;  // pegs, walls, the spawner's glass and gate, catchers
  static constexpr int Sack = 26;   // sacks: catch balls, picked by the finger
  static constexpr int Slot = 27;   // slots and the out-of-bounds area: drop targets only
  static constexpr const char* BallName = "PlinkoBall";
  static constexpr const char* BoardName = "PlinkoBoard";
  static constexpr const char* SackName = "PlinkoSack";
  static constexpr const char* SlotName = "PlinkoSlot";

  // What the drag layer's rays look for.
  static constexpr Engine::LayerMask DragMask = (1u << Sack) | (1u << Slot);

  // Names the layers and sets their rows of the collision matrix. Safe to call again.
  static void Setup(Engine::World& world, bool ballsCollide);
};

}  // namespace Zephlark::Game
