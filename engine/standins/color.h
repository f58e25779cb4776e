#pragma once
// A linear RGBA colour with float channels in 0 … 1, as materials, labels and the UI take it.
// A default-constructed colour is transparent black.

#include <glm/vec4.hpp>

namespace Engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace Engine
