/*
 * Cuts the four board layers off from every layer, then reopens the few pairs balls need, so the
 * two steps must keep this order.
 */
#include "game/plinko/plinko_layers.h"

#include "engine/physics/physics_layers.h"

namespace Zephlark::Game {

void PlinkoLayers::Setup(Engine::World& world, bool ballsCollide) {
  auto& layers = world.Service<Engine::PhysicsLayers>();
  const struct {
    int layer;
    const char* name;
  } named[] = {{Ball, BallName}, {Board, BoardName}, {Sack, SackName}, {Slot, SlotName}};
  for (const auto& n : named) {
    if (layers.LayerToName(n.layer) != n.name) layers.SetLayerName(n.layer, n.name);
  }
  for (int other = 0; other < Engine::LayerCount; ++other) {
    for (const auto& n : named) layers.IgnoreLayerCollision(n.layer, other, true);
  }
  layers.IgnoreLayerCollision(Ball, Board, false);
  layers.IgnoreLayerCollision(Ball, Sack, false);
  // The argument means "ignore", hence the negation: ballsCollide true passes false and leaves
  // balls touching.
  layers.IgnoreLayerCollision(Ball, Ball, !ballsCollide);
}

}  // namespace Zephlark::Game
