#pragma once
// A door passed lights up: its frame and panel flash towards white and fade back to their colour
// over `seconds` (game time), while the door's pass punch plays out before it goes (0.15 s).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/color.h"

namespace Engine {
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
    Engine::Color base;
  };
  void Apply(float amount);

  Engine::Handle<Door> _door;
  int _listener = 0;
  std::vector<Lit> _lit;
  float _left = 0.0f;
};

}  // namespace Zephlark::Game
