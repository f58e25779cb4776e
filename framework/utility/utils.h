#pragma once
// Small stateless helpers of the framework: level names, short money texts, upgrade value texts,
// colour codes and random draws that skip excluded values. Random draws take the run's shared
// generator (World::random()) so runs stay repeatable.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <glm/ext/vector_uint4_sized.hpp>

namespace Engine {
class Random;
}

namespace Zephlark::Orlimo::Utils {

inline constexpr std::string_view EnglishAlphabetUppercase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The code of the letter a.
inline constexpr int charA = 97;
// Magnitude suffixes by power of 1000; from 1000^5 on FormatNumber uses two letters (aa, ab, ...).
inline constexpr std::array<std::string_view, 5> units = {"", "K", "M", "B", "T"};

// "Level_<levelIndex>".
std::string GetLevelName(int levelIndex);

// A short amount: below 1 "0"; else the value divided by its power of 1000, cut (not rounded) to
// two decimals and written with at most one ("0.#"), then the suffix: 1234 -> "1.2K",
// 2.5e6 -> "2.5M", 1e15 -> "1aa", 1.5e18 -> "1.5ab". NaN reads "0", infinity "Infinity".
std::string FormatNumber(double value);

// The value as a plain integer when it lies within `minDistance` of its nearest integer (halves
// going to the even neighbour), else with two decimals and group separators ("n2"):
// (2.004, 0.01) -> "2", (2.5, 0.01) -> "2.50", (1234.5, 0.01) -> "1,234.50".
std::string FormatClampIntegerIfTooClose(float value, float minDistance);
std::string FormatClampIntegerIfTooClose(double value, double minDistance);

// The nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfToEven(double value);

// Red, green and blue (x, y, z) as two lowercase hex digits each ("ff8000"); alpha (w) is ignored.
std::string ColorToHex(glm::u8vec4 color);

// Calls `generator` until `passCondition` accepts what it returned, and returns that. There is no
// limit: the caller makes sure an acceptable value exists.
template <class Condition, class Generator>
auto ConditionalGenerate(Condition&& passCondition, Generator&& generator) {
  auto value = generator();
  while (!passCondition(value)) value = generator();
  return value;
}

// A uniform draw from [minInclusive, maxExclusive) (just minInclusive when the range is empty, as
// the generator's Range does) that differs from `except` / is not in the excluded values. When no
// value of the range is allowed, throws OrlimoCommonException instead of drawing forever.
int GetRandomIntExcept(Engine::Random& random, int minInclusive, int maxExclusive, int except);
int GetRandomIntExcept(Engine::Random& random, int minInclusive, int maxExclusive, std::span<const int> except);
int GetRandomIntExcept(Engine::Random& random, int minInclusive, int maxExclusive, std::initializer_list<int> except);

// A letter drawn uniformly from A-Z minus the letters in `except` (upper-case letters; anything
// else in it is ignored). Throws OrlimoCommonException when every letter is excluded.
char GetRandomUppercaseEnglishLetter(Engine::Random& random, std::string_view except = {});

// `length` letters, each drawn as above. A negative length throws OrlimoCommonException.
std::string GetRandomUppercaseString(Engine::Random& random, int length, std::string_view excludedLetters = {});

// x itself (a default for callbacks that map a value).
template <class T>
T Identity(T x) {
  return x;
}

}  // namespace Zephlark::Orlimo::Utils
