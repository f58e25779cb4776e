#include "game/flow/confetti_burst.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace Zephlark::Game {

void ConfettiBurst::OnEnabled() {
  _age = 0.0f;
  _flights.assign(bits.size(), Flight{});
  const Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>(true);
  const glm::vec2 size = canvas ? canvas->rootCanvas()->SizeInUnits() : glm::vec2(720.0f, 1280.0f);
  // Spread by a fixed pattern, not the game's random generator: a celebration must not change the
  // draws a replay of the level depends on.
  for (size_t i = 0; i < _flights.size(); ++i) {
    const float u = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
    const float v = std::fmod(static_cast<float>(i) * 0.414214f, 1.0f);
    // The sideways drift has its own pattern: tied to where a bit starts, the bits from the left
    // and from the right would all meet on one diagonal a second into the burst.
    const float w = std::fmod(static_cast<float>(i) * 0.754878f, 1.0f);
    Flight& f = _flights[i];
    f.from = {size.x * (0.1f + 0.8f * u), -20.0f};
    f.velocity = {(0.5f - w) * 500.0f + (v - 0.5f) * 300.0f, 1300.0f + 700.0f * v};
    f.spin = (v - 0.5f) * 1400.0f;
  }
  OnFrame();
}

void ConfettiBurst::OnFrame() {
  const bool bursting = IsBursting();
  for (size_t i = 0; i < bits.size() && i < _flights.size(); ++i) {
    Engine::RectTransform* bit = bits[i].Get();
    if (!bit) continue;
    bit->gameObject().SetActive(bursting);
    if (!bursting) continue;
    const Flight& f = _flights[i];
    bit->anchoredPosition = f.from + f.velocity * _age - glm::vec2(0.0f, 0.5f * gravity * _age * _age);
    // The UI lays out without rotation: the bits flutter by their width instead.
    const float flutter = 0.35f + 0.65f * std::fabs(std::cos(f.spin * _age * 0.01f));
    bit->transform().SetLocalScale(glm::vec3(flutter, 1.0f, 1.0f));
  }
  if (bursting) _age += world().time().unscaledDeltaTime();
}

}  // namespace Zephlark::Game
