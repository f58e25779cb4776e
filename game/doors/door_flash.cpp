#include "game/doors/door_flash.h"

#include "engine/core/world.h"
#include "engine/standins/material.h"
#include "engine/standins/mesh_renderer.h"
#include "game/doors/door.h"
#include "game/doors/door_visual.h"

namespace Zephlark::Game {

namespace {
// Room for the name of a lit part's material and its " (Instance)" mark: copying a door material's
// look into it then reuses the room.
constexpr size_t MaterialNameRoom = 64;
}  // namespace

void DoorFlash::OnCreated() {
  Door* door = GetComponent<Door>();
  if (!door) return;
  _door = Engine::Handle<Door>(door);
  const Engine::Handle<DoorFlash> self(this);
  _listener = door->OnCollideWithPlayer.Add([self] {
    if (DoorFlash* flash = self.Get()) flash->Flash();
  });
  TakeParts();
}

void DoorFlash::OnDestroyed() {
  if (Door* door = _door.Get(); door && _listener != 0) door->OnCollideWithPlayer.Remove(_listener);
  _listener = 0;
}

void DoorFlash::TakeParts() {
  _lit.clear();
  const DoorVisual* visual = GetComponentInChildren<DoorVisual>();
  if (!visual) return;
  auto take = [this](const Engine::Handle<Engine::MeshRenderer>& handle) {
    const Engine::MeshRenderer* renderer = handle.Get();
    if (!renderer) return;
    const std::shared_ptr<Engine::Material>& shared = renderer->sharedMaterial();
    auto own = shared ? std::make_shared<Engine::Material>(*shared) : std::make_shared<Engine::Material>();
    own->name.reserve(MaterialNameRoom);
    _lit.push_back({handle, std::move(own), Engine::Color::White()});
  };
  _lit.reserve(visual->opaqueParts.size() + 1);
  for (const auto& handle : visual->opaqueParts) take(handle);
  take(visual->fadeBackgroundMesh);
}

void DoorFlash::Flash() {
  if (_lit.empty()) TakeParts();
  // The colours as the door shows them now (green or red by its value), each part on its own
  // material from here on, as a renderer's own copy would be.
  for (Lit& lit : _lit) {
    Engine::MeshRenderer* renderer = lit.renderer.Get();
    if (!renderer) continue;
    const std::shared_ptr<Engine::Material>& shown = renderer->sharedMaterial();
    if (shown != lit.own) {
      if (shown) {
        *lit.own = *shown;
      } else {
        *lit.own = Engine::Material();
      }
      lit.own->name += " (Instance)";
      renderer->SetSharedMaterial(lit.own);
    }
    lit.base = lit.own->GetColor(Engine::Material::BaseColor);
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
    const Engine::MeshRenderer* renderer = lit.renderer.Get();
    // A part given another material meanwhile (the door's colour changed) keeps that one.
    if (!renderer || renderer->sharedMaterial() != lit.own) continue;
    const Engine::Color& b = lit.base;
    lit.own->SetColor(Engine::Material::BaseColor,
                      {b.r + (1.0f - b.r) * amount, b.g + (1.0f - b.g) * amount, b.b + (1.0f - b.b) * amount, b.a});
  }
}

}  // namespace Zephlark::Game
