#pragma once
// The shared random generator: xorshift128 with four 32-bit words of state. Its state can be
// captured and restored (the level loader stores it), and its text form is the JSON object
// {"s0":…,"s1":…,"s2":…,"s3":…}.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct RandomState {
  uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  bool operator==(const RandomState&) const = default;

  std::string ToJson() const;
  // Nothing when the text is not such an object, a member is missing or out of 32-bit range, or
  // every word is zero (xorshift cannot leave the all-zero state).
  static std::optional<RandomState> FromJson(std::string_view text);
};

class Random {
 public:
  explicit Random(uint32_t seed = 0x2545F491u) { InitState(seed); }

  // Seeds the four words from one number (never all zero).
  void InitState(uint32_t seed);
  RandomState GetState() const { return _state; }
  // An all-zero state is refused (the generator would return zeros forever); returns false then.
  bool SetState(const RandomState& state);

  uint32_t NextUInt();
  // [0, 1] inclusive, like the float range below.
  float Value();
  // [minInclusive, maxExclusive); returns min when max <= min.
  int Range(int minInclusive, int maxExclusive);
  // [min, max] inclusive.
  float Range(float min, float max);
  glm::vec2 InsideUnitCircle();
  glm::vec3 InsideUnitSphere();
  glm::vec3 OnUnitSphere();

 private:
  RandomState _state;
};

}  // namespace Engine
