#pragma once
// The physics layers of the runner: the character's own layer and the unbreakable ground (door
// platforms and other ground the grid does not cover), which the ground probes look for.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"

namespace Zephlark::Game {

struct RunnerLayers {
  static constexpr std::string_view UnbreakableGroundName = "UnbreakableGround";
  static constexpr std::string_view PlayerName = "Player";
  // Where they go when the world has not named them yet.
  static constexpr int PreferredUnbreakableGround = 8;
  static constexpr int PreferredPlayer = 9;

  // The layer of that name in the world, naming it first (on the preferred layer, else the first
  // free user layer) when no layer has it yet; -1 when every user layer is taken.
  static int Ensure(Engine::World& world, std::string_view name, int preferred);
  static int UnbreakableGround(Engine::World& world) { return Ensure(world, UnbreakableGroundName, PreferredUnbreakableGround); }
  static int Player(Engine::World& world) { return Ensure(world, PlayerName, PreferredPlayer); }

  // The mask of the named layers; the runner's own names are made when missing, other unknown
  // names add nothing and log a warning.
  static Engine::LayerMask MaskOf(Engine::World& world, const std::vector<std::string>& names);
};

}  // namespace Zephlark::Game
