#pragma once
// The game's own text formatter: composite format strings with numbered placeholders, always in
// the invariant culture ("." decimal point, "," group separator), so a label reads the same on
// every phone. Every text the game shows from a number goes through here.
//
// Composite format: literal text with items "{index[,alignment][:format]}".
//   - index: the argument's position, from 0. Spaces may follow it and the alignment.
//   - alignment: minimum width; positive pads on the left (right-aligned), negative on the right.
//   - "{{" and "}}" write one brace. A lone "}" or an unclosed "{" is malformed.
//
// Format of a number (the part after ':'; empty means general):
//   Standard, a letter and an optional precision (0-99), either case:
//     G / g   general; without precision the shortest text that reads back as the same value (of
//             its own type: a float prints as a float, so 0.1f reads 0.1). Fixed notation when
//             the decimal exponent x satisfies -5 < x < 15 (-5 < x < precision with a precision),
//             else scientific: "1E+15", "1.5E-05" ("e" for g). Integers print all their digits.
//     R / r   the same as G without precision.
//     F / f   fixed, precision decimals (default 2): "F1" 2.25 -> "2.3".
//     N / n   as F, with a "," between groups of three integer digits (default 2): "1,234.50".
//     D / d   integers only: at least precision digits, padded with zeros: "D3" -5 -> "-005".
//     X / x   integers only: hexadecimal, upper or lower case, at least precision digits; a
//             negative number prints its two's complement at its own width ("x" -1 -> "ffffffff").
//   Custom, any other text:
//     0       digit or a zero; the leftmost 0 of the integer part and the rightmost 0 of the
//             fraction part fix the minimum digits ("00" 5 -> "05").
//     #       digit if there is one ("#" 0 -> "", "0.#" 2 -> "2", "0.##" 1.5 -> "1.5").
//     .       the decimal point (shown only when fraction digits follow).
//     ,       between digit placeholders of the integer part: group separators ("#,0" 12345 -> "12,345").
//     %       multiplies by 100 and writes "%".
//     'x' "x" \x   literal text; any other character is copied as it is.
//   Extra integer digits all appear at the first placeholder; literals stay where they stand.
//
// Rounding: a number is rounded from its shortest round-trip digits (the digits "{0}" shows),
// halves away from zero. So "F2" turns 2.675 into 2.68 and 0.125 into 0.13, "0" turns 2.5 into 3
// and -2.5 into -3, what a designer reading the value expects. (Rounding halves to even is a
// separate helper where a rule asks for it, see Utils::FormatClampIntegerIfTooClose.)
// A result that shows only zeros never has a minus sign: -0.001 with "F2" is "0.00", -0.0 is "0".
// NaN and infinities read "NaN", "Infinity" and "-Infinity" in every number format.
//
// Texts print as they are and booleans as "True" / "False"; neither takes a format.
//
// Fails loudly, with OrlimoCommonException: a malformed composite format; an index with no
// argument (FromArgumentOutOfRange, parameter "index"); a specifier that is not listed above, a
// format on a text or a boolean, "D"/"X" on a float, sections (";"), scaling commas and exponent
// custom formats (all FromNotSupported).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zephlark::Orlimo {

// One argument of a format call. It refers to (does not copy) a text argument, so it lives only
// for the call it is built for.
class FormatArg {
 public:
  enum class Kind { Integer, Float, Double, Text, Bool };

  FormatArg(bool value) : _kind(Kind::Bool), _bool(value) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> &&
             !std::is_same_v<T, wchar_t>)
  FormatArg(T value) : _kind(Kind::Integer) {
    _bits = static_cast<int>(sizeof(T) < 4 ? 32 : sizeof(T) * 8);
    _negative = value < 0;
    _magnitude = _negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  }
  FormatArg(float value) : _kind(Kind::Float), _double(value) {}
  FormatArg(double value) : _kind(Kind::Double), _double(value) {}
  FormatArg(std::string_view value) : _kind(Kind::Text), _text(value) {}
  FormatArg(const char* value) : _kind(Kind::Text), _text(value) {}
  FormatArg(const std::string& value) : _kind(Kind::Text), _text(value) {}
  // A character would silently print as its code; say what is meant with a text instead.
  FormatArg(char) = delete;
  FormatArg(long double) = delete;
  // A pointer would silently print as a boolean.
  template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>)
  FormatArg(T*) = delete;

  Kind kind() const { return _kind; }
  bool IsNumber() const { return _kind == Kind::Integer || _kind == Kind::Float || _kind == Kind::Double; }
  // Integer: magnitude, sign and width in bits (32 or 64).
  uint64_t magnitude() const { return _magnitude; }
  bool negative() const { return _negative; }
  int bits() const { return _bits; }
  // Float or Double (a float is held widened, exactly).
  double floating() const { return _double; }
  std::string_view text() const { return _text; }
  bool boolean() const { return _bool; }

 private:
  Kind _kind;
  bool _bool = false;
  bool _negative = false;
  int _bits = 0;
  uint64_t _magnitude = 0;
  double _double = 0;
  std::string_view _text;
};

// Appends the composite format filled with the arguments to `out` (no other allocation).
void AppendFormat(std::string& out, std::string_view composite, std::span<const FormatArg> args);

// The composite format filled with the arguments: Format("Lvl {0}", 3) is "Lvl 3".
template <class... Args>
std::string Format(std::string_view composite, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  std::string out;
  AppendFormat(out, composite, list);
  return out;
}

// Appends one value written with a format (empty: general) to `out`.
void AppendText(std::string& out, const FormatArg& value, std::string_view format = {});

// One value written with a format: ToText(0.5, "n2") is "0.50", ToText(1.5f) is "1.5".
std::string ToText(const FormatArg& value, std::string_view format = {});

}  // namespace Zephlark::Orlimo
