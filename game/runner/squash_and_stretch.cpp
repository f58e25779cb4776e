/*
 * Pulses an object's scale. The first frame stores the base scale and a phase from its position;
 * later frames overwrite the scale from game time.
 */
#include "game/runner/squash_and_stretch.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Zephlark::Game {

glm::vec3 SquashAndStretch::ScaleAt(float seconds) const {
  constexpr float TwoPi = 6.28318530718f;
  const float wave = period > 0.0f ? std::sin(TwoPi * seconds / period + _phase) : 0.0f;
  // amount must stay below 1, or tall can reach zero and the square root below breaks down.
  const float tall = 1.0f + amount * wave;
  // Wider as it gets lower: x and z by 1 / sqrt(tall) keep the volume.
  const float wide = 1.0f / std::sqrt(tall);
  return {_base.x * wide, _base.y * tall, _base.z * wide};
}

void SquashAndStretch::OnFirstFrame() {
  _base = transform().localScale();
  const glm::vec3 at = transform().position();
  _phase = at.x * 1.7f + at.z * 0.37f;
}

void SquashAndStretch::OnFrame() { transform().SetLocalScale(ScaleAt(world().time().time())); }

}  // namespace Zephlark::Game
