/*
 * Produces repeatable pseudo-random numbers from four state words and saves or restores that state
 * as JSON. The float, range and geometric draws all come down to NextUInt, so the order of calls
 * decides the results.
 */
#include "engine/core/random.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace Engine {

std::string RandomState::ToJson() const {
  nlohmann::json j = {{"s0", s0}, {"s1", s1}, {"s2", s2}, {"s3", s3}};
  return j.dump();
}

std::optional<RandomState> RandomState::FromJson(std::string_view text) {
  // With exceptions off, a syntax error yields a discarded value, which fails the object test
  // below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  RandomState s;
  uint32_t* words[] = {&s.s0, &s.s1, &s.s2, &s.s3};
  const char* names[] = {"s0", "s1", "s2", "s3"};
  for (int i = 0; i < 4; ++i) {
    auto it = j.find(names[i]);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    int64_t v = it->get<int64_t>();
    // Stored signed words (as other tools write them) are accepted as their 32-bit pattern.
    if (v < INT32_MIN || v > static_cast<int64_t>(UINT32_MAX)) return std::nullopt;
    *words[i] = static_cast<uint32_t>(v);
  }
  if (s == RandomState{}) return std::nullopt;
  return s;
}

void Random::InitState(uint32_t seed) {
  // Knuth's multiplicative sequence spreads one seed over four words.
  _state.s0 = seed;
  // The added 1 keeps seed 0 usable: s0 = 0 gives s1 = 1, so the state is not all zero.
  _state.s1 = _state.s0 * 1812433253u + 1u;
  _state.s2 = _state.s1 * 1812433253u + 1u;
  _state.s3 = _state.s2 * 1812433253u + 1u;
}

bool Random::SetState(const RandomState& state) {
  if (state == RandomState{}) return false;
  _state = state;
  return true;
}

uint32_t Random::NextUInt() {
  uint32_t t = _state.s0 ^ (_state.s0 << 11);
  _state.s0 = _state.s1;
  _state.s1 = _state.s2;
  _state.s2 = _state.s3;
  _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ t ^ (t >> 8);
  return _state.s3;
}

float Random::Value() {
  // 23 bits give every float step of [0, 1] the same weight; dividing by 2^23 - 1 makes 1 reachable.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the full int range overflows int. For Range(-3, 4) the span is 7,
  // and a draw of 10 gives 10 % 7 = 3, hence 0.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::Range(float min, float max) {
  float t = Value();
  return min + (max - min) * t;
}

glm::vec2 Random::InsideUnitCircle() {
  float angle = Range(0.0f, 6.28318530718f);
  // The root spreads points evenly over the area: a quarter of the draws fall below 0.25 and land
  // within radius 0.5, a quarter of the disc.
  float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 Random::OnUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float angle = Range(0.0f, 6.28318530718f);
  // A uniform z covers the sphere's area evenly; max keeps rounding from handing the root a
  // negative value.
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace Engine
