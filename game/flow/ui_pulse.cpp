/*
 * Sets the scale from a sine around 1 on unscaled time; with the defaults it peaks at 1.08 after
 * 0.3 s.
 */
#include "game/flow/ui_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Zephlark::Game {

void UiPulse::OnFrame() {
  _age += world().time().unscaledDeltaTime();
  const float s = 1.0f + amount * std::sin(2.0f * std::numbers::pi_v<float> * _age / seconds);
  transform().SetLocalScale(glm::vec3(s, s, 1.0f));
}

}  // namespace Zephlark::Game
