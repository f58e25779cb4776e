#pragma once
// Small value helpers of the framework: signed and timer texts, joining and cutting texts, index
// arithmetic that wraps around, moving and remapping numbers, vector component edits and layer
// mask tests. The sequence helpers live in sequence_extensions.h (same namespace).

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo::Extensions {

// "+" before a positive value's text, nothing otherwise: 3 -> "+3", 0 -> "0", -2 -> "-2".
std::string ToNumberWithSign(int value);
std::string ToNumberWithSign(float value);
std::string ToNumberWithSign(double value);

// "mm:ss" with at least two digits each (75.9 -> "01:15", 6000 -> "100:00"); negative counts as 0.
std::string FormatTimer(float seconds);

// The items' texts (general format for numbers) joined with the separator.
template <class Range>
std::string JoinToString(const Range& source, std::string_view separator) {
  std::string out;
  bool first = true;
  for (const auto& item : source) {
    if (!first) out.append(separator);
    first = false;
    AppendText(out, FormatArg(item));
  }
  return out;
}

// The part of `text` before the first occurrence of `phrase` (exact comparison); all of `text`
// when it does not occur. A view into `text`.
std::string_view Before(std::string_view text, std::string_view phrase);

// ((num rem mod) + |mod|) rem mod with the truncating remainder: a result in [0, |mod|)
// (-1, 5) -> 4, (7, -3) -> 1, (-7.5, 5) -> 2.5. A zero `mod` throws
// OrlimoCommonException::FromArgumentOutOfRange for "mod".
int ModuloNonNegative(int num, int mod);
float ModuloNonNegative(float num, float mod);

// `value` moved towards 0 by `delta` clamped to [0, |value|] (so it never crosses 0, and a
// negative delta does nothing); a result within float epsilon of 0 becomes exactly 0.
float MoveTowardsZero(float value, float delta);
// MoveTowardsZero(value - target, delta) + target.
float MoveTowards(float value, float target, float delta);

// Linear remaps, not clamped; equal current bounds divide by zero (infinite or NaN results).
inline float ConvertRange(float value, float curMin, float curMax, float newMin, float newMax) {
  return (value - curMin) * (newMax - newMin) / (curMax - curMin) + newMin;
}
inline float ConvertRangeFrom01(float value, float newMin, float newMax) { return (newMax - newMin) * value + newMin; }
inline float ConvertRangeTo01(float value, float curMin, float curMax) { return (value - curMin) / (curMax - curMin); }
inline float NormalizeRange(float value, float curMin, float curMax) { return ConvertRangeTo01(value, curMin, curMax); }

// Both components clamped to [min, max], or to [-1, 1].
glm::vec2 Clamp(glm::vec2 value, float min, float max);
inline glm::vec2 ClampNeg1Pos1(glm::vec2 value) { return Clamp(value, -1.0f, 1.0f); }

// The vector with one component replaced.
inline glm::vec3 WithX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
inline glm::vec3 WithY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
inline glm::vec3 WithZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
inline glm::vec2 WithX(glm::vec2 v, float x) { return {x, v.y}; }
inline glm::vec2 WithY(glm::vec2 v, float y) { return {v.x, y}; }

// The vector with the other two components zero.
inline glm::vec3 OnlyX(glm::vec3 v) { return {v.x, 0.0f, 0.0f}; }
inline glm::vec3 OnlyY(glm::vec3 v) { return {0.0f, v.y, 0.0f}; }
inline glm::vec3 OnlyZ(glm::vec3 v) { return {0.0f, 0.0f, v.z}; }

// A colour (r, g, b, a in x, y, z, w) with its alpha replaced.
inline glm::vec4 WithAlpha(glm::vec4 color, float alpha) { return {color.x, color.y, color.z, alpha}; }

// Whether bit (rawLayer mod 32) is set in the mask.
inline bool ContainsLayerRaw(uint32_t layerMask, int rawLayer) {
  return (layerMask & (uint32_t{1} << (static_cast<uint32_t>(rawLayer) & 31u))) != 0;
}
// Whether every bit of `shiftedLayer` is set in the mask (true for 0).
inline bool ContainsLayerShifted(uint32_t layerMask, uint32_t shiftedLayer) {
  return (layerMask & shiftedLayer) == shiftedLayer;
}

}  // namespace Zephlark::Orlimo::Extensions
