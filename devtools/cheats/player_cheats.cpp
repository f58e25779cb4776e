/*
 * Polls the keyboard each frame and applies two cheats to the components of its own object: a
 * press earns money, a held key scales the forward speed.
 */
#include "devtools/cheats/player_cheats.h"

#include "economy/upgrade_resource.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "framework/core/debug_logger.h"
#include "game/runner/player_run_controller.h"
#include "game/shooting/player_shooter_controller.h"

namespace Zephlark::Game::Cheats {

void PlayerCheats::OnCreated() {
  _runner = GetComponent<PlayerRunController>();
  _shooter = GetComponent<PlayerShooterController>();
  if (!_runner.Get()) Orlimo::DebugLogger::Warning("PlayerCheats: '" + name() + "' has no PlayerRunController");
  if (!_shooter.Get()) Orlimo::DebugLogger::Warning("PlayerCheats: '" + name() + "' has no PlayerShooterController");
}

void PlayerCheats::OnFrame() {
  const Engine::Input& input = world().Service<Engine::Input>();
  if (input.GetKeyDown(addMoney._keycode)) {
    // The shooter or its main resource may be missing; the press is then ignored.
    PlayerShooterController* shooter = _shooter.Get();
    if (auto* money = shooter ? shooter->mainResource.Get() : nullptr) money->Earn(addMoney.value);
  }
  // The multiplier is written on each held frame and set back once, on the release frame;
  // otherwise it is left alone.
  if (PlayerRunController* runner = _runner.Get()) {
    if (input.GetKey(speedUp._keycode)) {
      runner->SetMoveForwardSpeedMultiplier(speedUp.value);
    } else if (input.GetKeyUp(speedUp._keycode)) {
      runner->SetMoveForwardSpeedMultiplier(1.0f);
    }
  }
}

}  // namespace Zephlark::Game::Cheats
