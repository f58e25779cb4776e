#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the fraction of the
// change applied. Back and elastic curves leave [0, 1] on purpose (overshoot); every curve gives 0
// at 0 and 1 at 1. A custom curve is any function of the same shape.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Count
};

// A custom curve: progress in [0, 1] to the applied fraction.
using EaseFunction = std::function<float(float)>;

// The curve's value at progress t; t outside [0, 1] is clamped first.
float Evaluate(Ease ease, float t);

// The curve's name as written in content files ("OutQuad"), and back; nullopt for an unknown name.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Engine
