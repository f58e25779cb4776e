/*
 * Looks up the renderer on its own object once at creation, then hands it to ScrollBaseMap each
 * frame; without a renderer it does nothing.
 */
#include "game/runner/props/material_offset_mover.h"

#include "engine/core/world.h"
#include "engine/standins/mesh_renderer.h"
#include "game/runner/props/conveyor_belt.h"

namespace Zephlark::Game {

void MaterialOffsetMover::OnCreated() { _renderer = GetComponent<Engine::MeshRenderer>(); }

void MaterialOffsetMover::OnFrame() {
  if (Engine::MeshRenderer* renderer = _renderer.Get()) {
    ScrollBaseMap(*renderer, offsetMoveSpeed, world().time().deltaTime());
  }
}

}  // namespace Zephlark::Game
