#include "game/doors/door_flash.h"

#include "engine/core/world.h"
#include "engine/standins/material.h"
#include "engine/standins/mesh_renderer.h"
#include "game/doors/door.h"
#include "game/doors/door_visual.h"

namespace Zephlark::Game {

void DoorFlash::OnCreated() {
  Door* door = GetComponent<Door>();
  if (!door) return;
  _door = Engine::Handle<Door>(door);
  const Engine::Handle<DoorFlash> self(this);
  _listener = door->OnCollideWithPlayer.Add([self] {
    if (DoorFlash* flash = self.Get()) flash->Flash();
  });
}

void DoorFlash::OnDestroyed() {
  if (Door* door = _door.Get(); door && _listener != 0) door->OnCollideWithPlayer.Remove(_listener);
  _listener = 0;
}

void DoorFlash::Flash() {
  // The colours as the door shows them now (green or red by its value), each on its own material.
  _lit.clear();
  if (const DoorVisual* visual = GetComponentInChildren<DoorVisual>()) {
    auto light = [this](const Engine::Handle<Engine::MeshRenderer>& handle) {
      Engine::MeshRenderer* renderer = handle.Get();
      if (!renderer) return;
      _lit.push_back({handle, renderer->material().GetColor(Engine::Material::BaseColor)});
    };
    _lit.reserve(visual->opaqueParts.size() + 1);
    for (const auto& handle : visual->opaqueParts) light(handle);
    light(visual->fadeBackgroundMesh);
  }
  _left = seconds;
  Apply(strength);
}

void DoorFlash::OnFrame() {
  if (_left <= 0.0f) return;
  _left -= world().time().deltaTime();
  Apply(_left > 0.0f ? strength * _left / seconds : 0.0f);
}

void DoorFlash::Apply(float amount) {
  for (const Lit& lit : _lit) {
    Engine::MeshRenderer* renderer = lit.renderer.Get();
    if (!renderer) continue;
    const Engine::Color& b = lit.base;
    renderer->material().SetColor(Engine::Material::BaseColor,
                                  {b.r + (1.0f - b.r) * amount, b.g + (1.0f - b.g) * amount,
                                   b.b + (1.0f - b.b) * amount, b.a});
  }
}

}  // namespace Zephlark::Game
