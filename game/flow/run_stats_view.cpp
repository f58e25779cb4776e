/*
 * Each frame finds the character's shooter, ages the flashes, then passes every stat through Show,
 * which compares the text it would write with the text already on screen. A change is thus judged
 * at the precision the player can read, not on the raw float. _hasValues turns true only after the
 * first full pass, so the opening values count as no change.
 */
#include "game/flow/run_stats_view.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/events/interface_bus.h"
#include "game/shooting/player_shooter_controller.h"

namespace Zephlark::Game {

namespace {

glm::vec4 Mix(const Engine::Color& a, const Engine::Color& b, float t) {
  return glm::vec4(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

}  // namespace

std::string RunStatsView::StatText(Stat stat, float value) {
  switch (stat) {
    case Power: return fmt::format("Power {:g}", value);
    case FireRate: return fmt::format("Fire Rate {:.1f}", value);
    case Distance: return fmt::format("Distance {:.0f}", value);
    case StatCount: break;
  }
  return {};
}

PlayerShooterController* RunStatsView::Shooter() {
  // The bus lookup runs only while the cached handle yields nothing, so a missing character is
  // simply tried again next frame.
  if (PlayerShooterController* shooter = _shooter.Get()) return shooter;
  // The character registers its transform while it is enabled; the shooter sits on it.
  const Engine::Transform* character = Orlimo::InterfaceBus<Engine::Transform>::Get();
  if (!character) return nullptr;
  auto* shooter = character->gameObject().GetComponent<PlayerShooterController>();
  if (shooter) _shooter = Engine::Handle<PlayerShooterController>(shooter);
  return shooter;
}

void RunStatsView::Show(Stat stat, float value) {
  const float before = _values[stat];
  const std::string text = StatText(stat, value);
  Engine::Text* label = statTexts[stat].Get();
  // A fire rate going from 1.50 to 1.52 still reads "1.5" and sets off nothing. Without a label
  // the previous value is formatted instead, so changes are still counted.
  if (_hasValues && text != (label ? label->text : StatText(stat, before))) {
    ++_changes[stat];
    _direction[stat] = value > before ? 1 : -1;
    _flashLeft[stat] = FlashSeconds;
    if (label) {
      // The running punch is ended before the next one starts, so two never drive the same label's
      // scale.
      _punches[stat].Kill(true);
      _punches[stat] = world().Service<Engine::TweenManager>().PunchScale(
          label->transform(), glm::vec3(PunchStrength, PunchStrength, 0.0f), PunchSeconds, 6, 0.5f);
    }
  }
  _values[stat] = value;
  if (!label) return;
  label->text = text;
  // Falls from 1 to 0: with 0.45 s of the 0.9 s left, a gain is drawn halfway to green, at (0.675,
  // 1, 0.725).
  const float flash = _flashLeft[stat] / FlashSeconds;
  label->color = Mix(RestColor, _direction[stat] > 0 ? GainColor : LossColor, flash);
}

void RunStatsView::OnFrame() {
  PlayerShooterController* shooter = Shooter();
  if (!shooter) return;
  const float dt = world().time().deltaTime();
  // Aged before Show, so a change found in this frame starts with the full FlashSeconds.
  for (float& left : _flashLeft) left = std::max(0.0f, left - dt);
  Show(Power, shooter->BasePower());
  Show(FireRate, shooter->BaseFireRate);
  Show(Distance, shooter->BaseDistance);
  _hasValues = true;
  if (Engine::Text* warning = warningText.Get()) {
    const bool noPower = shooter->BasePower() <= 0.0f;
    warning->text = noPower ? NoPowerWarning : "";
    warning->SetEnabled(noPower);
  }
}

}  // namespace Zephlark::Game
