/*
 * Turns layer names into numbers through the world's PhysicsLayers service, which holds all the
 * state. Ensure claims a number on first use and returns the same one afterwards. MaskOf sends the
 * runner's own names through it, so building a mask can name layers.
 */
#include "game/runner/runner_layers.h"

#include "engine/physics/physics_layers.h"

namespace Zephlark::Game {

int RunnerLayers::Ensure(Engine::World& world, std::string_view name, int preferred) {
  auto& layers = world.Service<Engine::PhysicsLayers>();
  if (int existing = layers.NameToLayer(name); existing >= 0) return existing;
  auto isFree = [&](int layer) { return !Engine::PhysicsLayers::IsBuiltIn(layer) && layers.LayerToName(layer).empty(); };
  int layer = isFree(preferred) ? preferred : -1;
  // Runs only when the preferred layer is taken: with 8 taken it tries 6, then 7, and stops at the
  // first free one.
  for (int candidate = 6; layer < 0 && candidate < Engine::LayerCount; ++candidate) {
    if (isFree(candidate)) layer = candidate;
  }
  if (layer < 0) {
    world.log().Error("RunnerLayers: no free layer is left for '" + std::string(name) + "'");
    return -1;
  }
  layers.SetLayerName(layer, std::string(name));
  return layer;
}

Engine::LayerMask RunnerLayers::MaskOf(Engine::World& world, const std::vector<std::string>& names) {
  Engine::LayerMask mask;
  for (const std::string& name : names) {
    int layer = -1;
    if (name == UnbreakableGroundName) {
      layer = UnbreakableGround(world);
    } else if (name == PlayerName) {
      layer = Player(world);
    } else {
      layer = world.Service<Engine::PhysicsLayers>().NameToLayer(name);
      if (layer < 0) world.log().Warning("RunnerLayers: no layer is named '" + name + "'");
    }
    mask = mask | Engine::LayerMask::Of(layer);
  }
  return mask;
}

}  // namespace Zephlark::Game
