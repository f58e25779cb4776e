/*
 * Computes easing curves and converts their names to and from the enum. Evaluate settles both ends
 * and NaN first, so the formulas in its switch see only progress strictly between 0 and 1. Out
 * curves mirror their In form as 1 - f(1 - t), and in-out curves join two half-size copies at t =
 * 0.5. The name table is indexed by the enum's value, so its order must match the declaration in
 * the header.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// Overshoot of the back curves (about 10% past the end) and its wider form for the in-out curve.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Period of one elastic wobble, as a fraction of the tween (the in-out curve wobbles wider).
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
// At t = 0.25 and n = 2 the first half gives 0.5 * 0.5 * 0.5 = 0.125; at 0.75 the second gives 1 -
// 0.125 = 0.875. Both halves reach 0.5 in the middle.
float InOutPower(float t, int n) {
  return t < 0.5f ? Power(2.0f * t, n) * 0.5f : 1.0f - Power(2.0f - 2.0f * t, n) * 0.5f;
}

// Four parabolic hops of falling height, the last one landing at 1.
float OutBounce(float t) {
  // k is d squared, so the first parabola reaches exactly 1 at t = 1 / d, where the next piece
  // takes over.
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return k * t * t;
  if (t < 2.0f / d) {
    // Measures t from the middle of the hop, where the curve dips to 0.75. For t = 0.5 this gives
    // about -0.04545, and k * t * t + 0.75 = 0.765625. The pieces below work alike with shallower
    // dips.
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

// The quarter-period shift makes this -1 at u = 0, which lets OutElastic start at -1 + 1 = 0 and
// InElastic end at 1.
float Wobble(float u, float period) { return std::sin((u - period / 4.0f) * 2.0f * kPi / period); }

// The size comes from Ease::Count, so a forgotten name still compiles and leaves an empty entry at
// the end.
constexpr std::array<std::string_view, static_cast<size_t>(Ease::Count)> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};
}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  // Exact ends matter for curves that only come close: the InExpo formula gives 2^-10 at 0, and
  // OutExpo gives 1 - 2^-10 at 1.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return (1.0f - std::cos(t * kPi)) * 0.5f;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : 1.0f - std::exp2(10.0f - 20.0f * t) * 0.5f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: {
      float u = 2.0f * t;
      if (u < 1.0f) return (1.0f - std::sqrt(1.0f - u * u)) * 0.5f;
      // Mirrors the second half: t = 0.75 makes u 1.5, then 0.5, for a result of about 0.933.
      u = 2.0f - u;
      return (1.0f + std::sqrt(1.0f - u * u)) * 0.5f;
    }
    case Ease::InElastic: return -std::exp2(10.0f * t - 10.0f) * Wobble(t - 1.0f, kElasticPeriod);
    case Ease::OutElastic: return std::exp2(-10.0f * t) * Wobble(t, kElasticPeriod) + 1.0f;
    case Ease::InOutElastic: {
      float u = 2.0f * t - 1.0f;
      if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * Wobble(u, kElasticInOutPeriod);
      return 0.5f * std::exp2(-10.0f * u) * Wobble(u, kElasticInOutPeriod) + 1.0f;
    }
    // Negative while t is below kBack / (kBack + 1), about 0.63; at 0.5 it is -0.0876975.
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InOutBack: {
      float u = 2.0f * t;
      if (u < 1.0f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
      // Shifts u to between -1 and 0, so the bracket pushes the value past 1 before it settles: t
      // = 0.75 gives about 1.0997.
      u -= 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    case Ease::Count: break;
  }
  // Reached for Count or a value outside the enum, which then behaves as Linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  // A value outside the table is named "Linear", matching how Evaluate treats it.
  return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

// Compares exactly, including case, and takes the position of the match as the enum value.
std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace Engine
