#pragma once
// Keyboard cheats on the character, for builds with a keyboard: one key pays money into the
// shooter's main money, another held down multiplies the running speed (back to 1 on release).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/key_code.h"

namespace Zephlark::Game {
class PlayerRunController;
class PlayerShooterController;
}  // namespace Zephlark::Game

namespace Zephlark::Game::Cheats {

// A key and the value it applies.
struct Cheat {
  Engine::KeyCode _keycode = Engine::KeyCode::None;
  float value = 0.0f;
};

class PlayerCheats : public Engine::Behaviour {
 public:
  // Pressing the key earns `value` into the shooter's main money.
  Cheat addMoney{Engine::KeyCode::M, 1000.0f};
  // Holding the key sets the running speed multiplier to `value`.
  Cheat speedUp{Engine::KeyCode::F, 3.0f};

  PlayerCheats() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // Takes the run controller and the shooter of its own object.
  void OnCreated() override;
  void OnFrame() override;

 private:
  Engine::Handle<PlayerRunController> _runner;
  Engine::Handle<PlayerShooterController> _shooter;
};

}  // namespace Zephlark::Game::Cheats
