/*
 * Scrolls a texture by shifting its material offset a little each frame, and keeps the bus listing
 * in step with the enabled state. The scrolling is a free function because MaterialOffsetMover
 * uses it too.
 */
#include "game/runner/props/conveyor_belt.h"

#include "engine/core/world.h"
#include "engine/standins/material.h"
#include "engine/standins/mesh_renderer.h"
#include "framework/events/interface_bus.h"

namespace Zephlark::Game {

void ScrollBaseMap(Engine::MeshRenderer& renderer, float speed, float deltaTime) {
  Engine::Material& material = renderer.material();
  glm::vec2 offset = material.GetTextureOffset(Engine::Material::BaseMap);
  offset.x -= speed * deltaTime;
  material.SetTextureOffset(Engine::Material::BaseMap, offset);
}

void ConveyorBelt::OnEnabled() { Orlimo::InterfaceBus<ConveyorBelt>::Register(this); }

// Looked up once: without a renderer on this same object by now, OnFrame does nothing.
void ConveyorBelt::OnFirstFrame() { _meshRenderer = GetComponent<Engine::MeshRenderer>(); }

void ConveyorBelt::OnFrame() {
  if (Engine::MeshRenderer* renderer = _meshRenderer.Get()) ScrollBaseMap(*renderer, speed, world().time().deltaTime());
}

void ConveyorBelt::OnDisabled() { Orlimo::InterfaceBus<ConveyorBelt>::Remove(this); }

}  // namespace Zephlark::Game
