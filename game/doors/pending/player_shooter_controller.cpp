/*
 * Holds the shooter's base power and derives the whole-number power from it.
 */
#include "game/doors/pending/player_shooter_controller.h"

#include <cmath>

namespace Zephlark::Game {

PlayerShooterController::PlayerShooterController() { SetFrameMoments(Engine::FrameMoment::None); }

void PlayerShooterController::SetBasePower(float value) { _basePower = value; }

// Floor rounds down even below zero: 2.7 gives 2, -0.5 gives -1.
int PlayerShooterController::FinalPower() const { return static_cast<int>(std::floor(_basePower)); }

}  // namespace Zephlark::Game
