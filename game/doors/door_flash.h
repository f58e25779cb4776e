#pragma once
// A door passed lights up: its frame and panel flash towards white and fade back to their colour
// over `seconds` (game time), while the door's pass punch plays out before it goes (0.15 s).
// Each lit part draws with a material of the flash's own, made with the door, so the pass itself
// builds nothing.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/color.h"

namespace Engine {
class Material;
class MeshRenderer;
}

namespace Zephlark::Game {

class Door;

class DoorFlash final : public Engine::Behaviour {
 public:
  float seconds = 0.14f;
  float strength = 0.75f;  // how far towards white the flash begins

  DoorFlash() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // Starts the flash (the door's pass does it).
  void Flash();
  bool IsFlashing() const { return _left > 0.0f; }

  void OnCreated() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  struct Lit {
    Engine::Handle<Engine::MeshRenderer> renderer;
    std::shared_ptr<Engine::Material> own;  // what the part draws with while it flashes
    Engine::Color base;
  };
  // The door look's parts (its frame and panel), each with a material of its own to flash.
  void TakeParts();
  void Apply(float amount);

  Engine::Handle<Door> _door;
  int _listener = 0;
  std::vector<Lit> _lit;
  float _left = 0.0f;
};

}  // namespace Zephlark::Game
