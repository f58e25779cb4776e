/*
 * Turns progress t into punch and jump offset factors, both 0 outside the open range 0 to 1 and
 * for NaN.
 */
#include "engine/tween/tween_shapes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float PunchWave(float t, int vibrato, float elasticity) {
  if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
  // 2 × vibrato half swings, alternating out and back, their heights falling linearly to 0.
  const int halves = 2 * std::max(vibrato, 1);
  const float scaled = t * static_cast<float>(halves);
  // Rounding just below t = 1 could otherwise give k = halves.
  const int k = std::min(static_cast<int>(scaled), halves - 1);
  const float u = scaled - static_cast<float>(k);
  const float height = 1.0f - static_cast<float>(k) / static_cast<float>(halves);
  // With vibrato 1, elasticity 0.5 and t 0.75, k is 1 and the result -0.25.
  const float side = (k % 2 == 0) ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
  return side * height * std::sin(u * 3.14159265358979f);
}

float JumpArc(float t, int jumps) {
  if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
  const float scaled = t * static_cast<float>(std::max(jumps, 1));
  const float u = scaled - std::floor(scaled);
  // Peaks at 1 mid-hop.
  return 4.0f * u * (1.0f - u);
}

}  // namespace Engine
