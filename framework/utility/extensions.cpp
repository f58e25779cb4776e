/*
 * Turns numbers into display texts, cuts texts, and does wrap-around, stepping and clamping
 * arithmetic. The functions keep no state; those for signs, the modulo and moving share a helper,
 * a message or each other.
 */
#include "framework/utility/extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/core/orlimo_exception.h"

namespace Zephlark::Orlimo::Extensions {

namespace {

constexpr std::string_view ZeroModulusDetails = "Right-hand side operand a modulo operation cannot be 0.";

template <class T>
std::string WithSign(T value) {
  return Format("{0}{1}", value > 0 ? "+" : "", value);
}

}  // namespace

std::string ToNumberWithSign(int value) { return WithSign(value); }
std::string ToNumberWithSign(float value) { return WithSign(value); }
std::string ToNumberWithSign(double value) { return WithSign(value); }

std::string FormatTimer(float seconds) {
  if (seconds < 0) seconds = 0;
  // Floored before formatting so nothing rounds up: 59.99 gives 00:59, not 00:60.
  return Format("{0:00}:{1:00}", std::floor(seconds / 60.0f), std::floor(std::fmod(seconds, 60.0f)));
}

std::string_view Before(std::string_view text, std::string_view phrase) {
  // An empty phrase is found at 0, which makes the result empty.
  size_t at = text.find(phrase);
  return at == std::string_view::npos ? text : text.substr(0, at);
}

int ModuloNonNegative(int num, int mod) {
  if (mod == 0) throw OrlimoCommonException::FromArgumentOutOfRange("mod", mod, ZeroModulusDetails);
  // In 64 bits, so |INT_MIN| and INT_MIN rem -1 stay defined.
  const int64_t m = mod;
  // (-7, -3) gives -1 + 3 = 2. The outer remainder matters when the first is not negative: (7, -3)
  // gives 1 + 3 = 4, then 1.
  return static_cast<int>(((num % m) + std::abs(m)) % m);
}

float ModuloNonNegative(float num, float mod) {
  if (mod == 0) throw OrlimoCommonException::FromArgumentOutOfRange("mod", mod, ZeroModulusDetails);
  return std::fmod(std::fmod(num, mod) + std::abs(mod), mod);
}

float MoveTowardsZero(float value, float delta) {
  // The upper bound is the distance to 0, so -0.3 with delta 1 steps by 0.3.
  const float step = std::clamp(delta, 0.0f, std::abs(value));
  const float result = value > 0 ? value - step : value + step;
  return std::abs(result) <= std::numeric_limits<float>::epsilon() ? 0.0f : result;
}

// (3, 10, 2) moves -7 to -5, and adding 10 gives 5.
float MoveTowards(float value, float target, float delta) { return MoveTowardsZero(value - target, delta) + target; }

glm::vec2 Clamp(glm::vec2 value, float min, float max) {
  // Written out so that min > max stays defined: below min gives min, else above max gives max.
  auto clamp = [min, max](float v) { return v < min ? min : (v > max ? max : v); };
  return {clamp(value.x), clamp(value.y)};
}

}  // namespace Zephlark::Orlimo::Extensions
