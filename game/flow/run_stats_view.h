#pragma once
// The run's stats in a small row at the top of the screen (power, fire rate, distance), read from
// the character's shooter every frame. A value that changes punches and flashes green when it rose
// and red when it fell, so a door's gain or loss is seen the moment it happens; with a power of 0
// a warning says why the balls no longer dig.

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/color.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace Zephlark::Game {

class PlayerShooterController;

class RunStatsView final : public Engine::Behaviour {
 public:
  enum Stat { Power = 0, FireRate = 1, Distance = 2, StatCount = 3 };
  static constexpr float FlashSeconds = 0.9f;
  static constexpr float PunchStrength = 0.45f;
  static constexpr float PunchSeconds = 0.4f;
  static constexpr Engine::Color RestColor{1.0f, 1.0f, 1.0f};
  static constexpr Engine::Color GainColor{0.35f, 1.0f, 0.45f};
  static constexpr Engine::Color LossColor{1.0f, 0.35f, 0.3f};
  static constexpr const char* NoPowerWarning = "Power 0: the balls dig nothing. Take green doors!";

  std::array<Engine::Handle<Engine::Text>, StatCount> statTexts;
  Engine::Handle<Engine::Text> warningText;  // shown while the power is 0 or less

  RunStatsView() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnFrame() override;

  // The text a stat shows for `value`: "Power 1", "Fire Rate 1.5", "Distance 8".
  static std::string StatText(Stat stat, float value);
  // How many times each stat changed on screen since the view first showed it, and which way the
  // last change went (+1 up, -1 down, 0 none yet).
  int changes(Stat stat) const { return _changes[stat]; }
  int lastDirection(Stat stat) const { return _direction[stat]; }
  float shownValue(Stat stat) const { return _values[stat]; }
  bool hasValues() const { return _hasValues; }

 private:
  PlayerShooterController* Shooter();
  void Show(Stat stat, float value);

  Engine::Handle<PlayerShooterController> _shooter;
  std::array<float, StatCount> _values{};
  std::array<int, StatCount> _changes{};
  std::array<int, StatCount> _direction{};
  std::array<float, StatCount> _flashLeft{};
  std::array<Engine::Tween, StatCount> _punches;
  bool _hasValues = false;
};

}  // namespace Zephlark::Game
