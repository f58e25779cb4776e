/*
 * Formats numbers and names as short texts and makes random draws that avoid excluded values.
 * Integer draws first prove that an allowed value exists and then redraw until one turns up, so a
 * call may advance the shared generator several times. Letter draws filter the alphabet first and
 * need a single draw per letter.
 */
#include "framework/utility/utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/random.h"
#include "framework/core/orlimo_exception.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo::Utils {

namespace {

template <class T>
std::string ClampIntegerIfTooClose(T value, T minDistance) {
  T nearest = static_cast<T>(RoundHalfToEven(static_cast<double>(value)));
  // A distance equal to `minDistance` still counts as close: 2.5 with 0.5 gives "2".
  if (std::abs(value - nearest) > minDistance) return ToText(value, "n2");
  // "0" writes every integer digit, never an exponent, and no sign on zero.
  return ToText(nearest, "0");
}

[[noreturn]] void ThrowNothingAllowed(int minInclusive, int maxExclusive) {
  throw OrlimoCommonException(
      Format("Utils: every value of [{0}, {1}) is excluded, so no draw can succeed.", minInclusive, maxExclusive));
}

// The generator's Range gives minInclusive for an empty range, so that is the one value drawn then.
int64_t DrawCount(int minInclusive, int maxExclusive) {
  // Widened before subtracting, since the full int range holds 4294967295 values, more than an int
  // can.
  return maxExclusive <= minInclusive ? 1 : static_cast<int64_t>(maxExclusive) - minInclusive;
}

}  // namespace

std::string GetLevelName(int levelIndex) { return Format("Level_{0}", levelIndex); }

std::string FormatNumber(double value) {
  // Written as a negation so that NaN, which fails every comparison, also ends here.
  if (!(value >= 1)) return "0";
  // Has to leave before the exponent is computed: converting an infinite logarithm to int is
  // undefined.
  if (std::isinf(value)) return "Infinity";
  int exponent = static_cast<int>(std::log(value) / std::log(1000.0));
  // The quotient of logarithms can land a hair off a whole number at an exact power of 1000, so
  // settle on the power that really bounds the value: 1e15 is 1aa, not 1000T.
  while (exponent > 0 && std::pow(1000.0, exponent) > value) --exponent;
  while (std::pow(1000.0, exponent + 1) <= value) ++exponent;
  const double scale = std::pow(1000.0, exponent);
  // Flooring at two decimals cuts the rest: 1999 becomes 1.99.
  const double mantissa = std::floor(value / scale * 100) / 100;
  std::string out = ToText(mantissa, "0.#");
  if (exponent < static_cast<int>(units.size())) {
    out.append(units[static_cast<size_t>(exponent)]);
  } else {
    // The letters count in base 26 from exponent 5: 5 is "aa", 6 is "ab", 31 is "ba". The largest
    // double has exponent 102, so the first letter goes no further than d.
    out += static_cast<char>(charA + (exponent - 5) / 26);
    out += static_cast<char>(charA + (exponent - 5) % 26);
  }
  return out;
}

double RoundHalfToEven(double value) {
  // Halving, rounding and doubling can only give an even number: 2.5 goes through 1.25 and 1 to 2,
  // and 3.5 through 1.75 and 2 to 4.
  if (std::abs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return std::round(value);
}

std::string FormatClampIntegerIfTooClose(float value, float minDistance) {
  return ClampIntegerIfTooClose(value, minDistance);
}

std::string FormatClampIntegerIfTooClose(double value, double minDistance) {
  return ClampIntegerIfTooClose(value, minDistance);
}

std::string ColorToHex(glm::u8vec4 color) { return Format("{0:x2}{1:x2}{2:x2}", color.x, color.y, color.z); }

int GetRandomIntExcept(Engine::Random& random, int minInclusive, int maxExclusive, int except) {
  // One exclusion can rule out everything only when there is a single value to draw.
  if (DrawCount(minInclusive, maxExclusive) == 1 && minInclusive == except) {
    ThrowNothingAllowed(minInclusive, maxExclusive);
  }
  return ConditionalGenerate([except](int v) { return v != except; },
                             [&] { return random.Range(minInclusive, maxExclusive); });
}

int GetRandomIntExcept(Engine::Random& random, int minInclusive, int maxExclusive, std::span<const int> except) {
  auto excluded = [except](int v) { return std::find(except.begin(), except.end(), v) != except.end(); };
  const int64_t count = DrawCount(minInclusive, maxExclusive);
  // More values than exclusions means one is surely allowed; otherwise look at each.
  if (count <= static_cast<int64_t>(except.size())) {
    bool any = false;
    // Looks at no more values than there are exclusions and stops at the first allowed one.
    // Duplicates can lead here needlessly but do no harm: {1, 1, 1} against [0, 3) stops at 0. The
    // sum is done in 64 bits, so it cannot overflow.
    for (int64_t i = 0; i < count && !any; ++i) any = !excluded(static_cast<int>(minInclusive + i));
    if (!any) ThrowNothingAllowed(minInclusive, maxExclusive);
  }
  return ConditionalGenerate([&](int v) { return !excluded(v); },
                             [&] { return random.Range(minInclusive, maxExclusive); });
}

int GetRandomIntExcept(Engine::Random& random, int minInclusive, int maxExclusive, std::initializer_list<int> except) {
  // The list's backing array outlives this call, so the span stays valid throughout the draw.
  return GetRandomIntExcept(random, minInclusive, maxExclusive, std::span<const int>(except.begin(), except.size()));
}

char GetRandomUppercaseEnglishLetter(Engine::Random& random, std::string_view except) {
  char allowed[EnglishAlphabetUppercase.size()];
  int count = 0;
  for (char letter : EnglishAlphabetUppercase) {
    // Repeated letters and other characters in `except` have no effect, as only A to Z are looked
    // up.
    if (except.find(letter) == std::string_view::npos) allowed[count++] = letter;
  }
  if (count == 0) {
    throw OrlimoCommonException("Utils: every letter is excluded, so no letter can be drawn.");
  }
  return allowed[random.Range(0, count)];
}

std::string GetRandomUppercaseString(Engine::Random& random, int length, std::string_view excludedLetters) {
  if (length < 0) throw OrlimoCommonException::FromArgumentOutOfRange("length", length, "A text cannot be shorter than 0.");
  std::string out;
  out.reserve(static_cast<size_t>(length));
  // A length of 0 makes no draw, so it returns an empty text even if every letter is excluded.
  for (int i = 0; i < length; ++i) out += GetRandomUppercaseEnglishLetter(random, excludedLetters);
  return out;
}

}  // namespace Zephlark::Orlimo::Utils
