/*
 * Turns an integer, float or double into text by reducing it to decimal digits and a power of ten,
 * then rounding and placing those digits; hexadecimal works on the bits instead. An empty format
 * gives the shortest general form, a letter followed only by digits selects a standard specifier,
 * and the rest are read as custom patterns. A custom pattern is walked twice by the same
 * tokenizer, first to count placeholders and then to write. Formats are checked before output
 * starts, so a rejected one leaves the string as it was.
 */
#include "framework/utility/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/core/orlimo_exception.h"

namespace Zephlark::Orlimo::NumberText {

namespace {

// A number as decimal digits: value = 0.d1 d2 ... d(count) x 10^exponent, with no leading or
// trailing zero digit; zero has no digits. The sign is kept apart so rounding works on magnitudes
// (halves away from zero).
struct Decimal {
  // May be set for a zero too, from -0.0 or after rounding; AppendSign hides it then.
  bool negative = false;
  int count = 0;
  int exponent = 0;
  // Large enough for the 20 digits of the largest uint64_t and the 17 a shortest double can need.
  char digits[24] = {};

  bool IsZero() const { return count == 0; }
  // The digit at a position counted from the first significant digit; zeros outside.
  char DigitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// Moves only the end of the digits, so the exponent stays valid: 1200 goes from "1200" to "12"
// with exponent 4 both times. A number left without digits becomes the plain zero with exponent 0.
void StripTrailingZeros(Decimal& d) {
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) d.exponent = 0;
}

Decimal FromInteger(const FormatArg& value) {
  Decimal d;
  d.negative = value.negative();
  if (value.magnitude() == 0) return d;
  auto result = std::to_chars(d.digits, d.digits + sizeof d.digits, value.magnitude());
  d.count = static_cast<int>(result.ptr - d.digits);
  // Must be taken before stripping, while count is still the full number of integer digits.
  d.exponent = d.count;
  StripTrailingZeros(d);
  return d;
}

// The shortest digits that read back as the same value of its own type.
Decimal FromFloating(double value, bool single) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  char buffer[64];
  char* end = buffer + sizeof buffer;
  // A float is narrowed back before printing, so 0.1f gives the digit 1 alone; printed as a double
  // it would give 0.10000000149011612.
  auto result = single ? std::to_chars(buffer, end, static_cast<float>(value), std::chars_format::scientific)
                       : std::to_chars(buffer, end, value, std::chars_format::scientific);
  const char* p = buffer;
  if (*p == '-') ++p;
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  ++p;  // the 'e'
  // std::from_chars accepts a minus sign but not a plus, so the plus has to be skipped.
  if (p < result.ptr && *p == '+') ++p;
  int tenPower = 0;
  std::from_chars(p, result.ptr, tenPower);
  // Scientific text has one digit before the point and Decimal has none, hence the 1: 0.001234
  // prints as 1.234e-03 and becomes digits 1234 with exponent -2.
  d.exponent = tenPower + 1;
  StripTrailingZeros(d);
  return d;
}

Decimal ToDecimal(const FormatArg& value) {
  if (value.kind() == FormatArg::Kind::Integer) return FromInteger(value);
  return FromFloating(value.floating(), value.kind() == FormatArg::Kind::Float);
}

// NaN and the infinities read the same in every number format; true when `value` was one.
bool AppendNonFinite(std::string& out, const FormatArg& value) {
  if (value.kind() == FormatArg::Kind::Integer || std::isfinite(value.floating())) return false;
  double v = value.floating();
  out += std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity");
  return true;
}

// Keeps the first `keep` digits, rounding the rest away (halves away from zero).
void RoundAt(Decimal& d, int keep) {
  if (keep >= d.count) return;
  // The cut lies at least one place above the first digit, so the number is below half a unit:
  // 0.004 to one decimal has keep -1 and becomes zero.
  if (keep < 0) {
    d.count = 0;
    d.exponent = 0;
    return;
  }
  bool up = d.digits[keep] >= '5';
  d.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') --i;
    // Every kept digit was a 9, or none was kept, so the carry makes a new leading 1: 9.96 to one
    // decimal becomes digit 1 with exponent 2, which is 10.
    if (i < 0) {
      d.digits[0] = '1';
      d.count = 1;
      d.exponent += 1;
    } else {
      d.digits[i] = static_cast<char>(d.digits[i] + 1);
      // The nines after the raised digit turned into zeros, and cutting the count here drops them.
      d.count = i + 1;
    }
  }
  StripTrailingZeros(d);
}

// The exponent counts the digits before the point, so adding the decimals gives the number of
// digits to keep: 12.345 to 2 decimals keeps 2 + 2 = 4.
void RoundToDecimals(Decimal& d, int decimals) { RoundAt(d, d.exponent + decimals); }

// A number that shows as zero gets no minus sign.
void AppendSign(std::string& out, const Decimal& d) {
  if (d.negative && !d.IsZero()) out += '-';
}

// Only places digits, so the caller must have rounded d to the wanted decimals first; further
// digits are cut off. DigitAt supplies zeros on both sides, so 0.05 with exponent -1 gets its
// leading zero after the point.
void AppendFixed(std::string& out, const Decimal& d, int decimals, bool grouping) {
  AppendSign(out, d);
  if (d.exponent <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < d.exponent; ++i) {
      out += d.DigitAt(i);
      // Digits still to come before the point. A comma follows when a multiple of three remains:
      // 1234567 has 6 left after the 1 and 3 left after the 4.
      int below = d.exponent - 1 - i;
      if (grouping && below > 0 && below % 3 == 0) out += ',';
    }
  }
  if (decimals > 0) {
    out += '.';
    for (int j = 0; j < decimals; ++j) out += d.DigitAt(d.exponent + j);
  }
}

// General format; precision 0 means the shortest digits (integers: all of them).
void AppendGeneral(std::string& out, Decimal d, int precision, char exponentLetter, bool integer) {
  // Rounding comes before the notation is chosen because a carry can raise the exponent. d is a
  // copy, so the caller's digits stay.
  if (precision > 0) RoundAt(d, precision);
  if (d.IsZero()) {
    out += '0';
    return;
  }
  int tenPower = d.exponent - 1;
  int limit = precision > 0 ? precision : (integer ? std::numeric_limits<int>::max() : 15);
  // Plain notation covers powers from -4 up to limit - 1: 0.0001 stays plain and 0.00001 becomes
  // 1E-05. With precision 3, 123456 has power 5 and becomes 1.23E+05.
  if (tenPower > -5 && tenPower < limit) {
    AppendFixed(out, d, std::max(0, d.count - d.exponent), false);
    return;
  }
  AppendSign(out, d);
  out += d.digits[0];
  if (d.count > 1) {
    out += '.';
    out.append(d.digits + 1, d.digits + d.count);
  }
  out += exponentLetter;
  out += tenPower < 0 ? '-' : '+';
  int magnitude = std::abs(tenPower);
  if (magnitude < 10) out += '0';
  char buffer[8];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  out.append(buffer, result.ptr);
}

[[noreturn]] void ThrowNotSupported(std::string_view format, std::string_view reason) {
  std::string message = "Number format \"";
  message.append(format).append("\" is not supported: ").append(reason);
  throw OrlimoCommonException::FromNotSupported(message);
}

[[noreturn]] void ThrowMalformed(std::string_view format, std::string_view reason) {
  std::string message = "Number format \"";
  message.append(format).append("\" is malformed: ").append(reason);
  throw OrlimoCommonException(message);
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A standard format is one letter and nothing but digits after it.
bool IsStandard(std::string_view format) {
  if (format.empty() || !IsLetter(format[0])) return false;
  return std::all_of(format.begin() + 1, format.end(), IsDigit);
}

void AppendStandard(std::string& out, const FormatArg& value, std::string_view format) {
  const char letter = format[0];
  // Clearing bit 0x20 makes an ASCII letter upper case; IsStandard has already ensured that it is
  // a letter.
  const char upper = static_cast<char>(letter & ~0x20);
  const bool hasPrecision = format.size() > 1;
  const bool integer = value.kind() == FormatArg::Kind::Integer;
  if (upper != 'D' && upper != 'X' && upper != 'R' && upper != 'G' && upper != 'F' && upper != 'N') {
    ThrowNotSupported(format, "the supported specifiers are G, R, F, N, D and X");
  }
  // Counts characters, not the value: the letter and at most two digits fit, so D007 is refused
  // although it means 7.
  if (format.size() > 3) ThrowNotSupported(format, "the precision must be 0 to 99");
  if ((upper == 'D' || upper == 'X') && !integer) ThrowNotSupported(format, "it applies to integers only");
  if (upper == 'R' && hasPrecision) ThrowNotSupported(format, "the round-trip format takes no precision");
  int precision = 0;
  if (hasPrecision) std::from_chars(format.data() + 1, format.data() + format.size(), precision);

  if (AppendNonFinite(out, value)) return;
  if (upper == 'X') {
    uint64_t bits = value.magnitude();
    if (value.negative()) {
      // Unsigned negation wraps to two's complement, and the mask cuts it to the type's width: -1
      // in 32 bits becomes FFFFFFFF. At 64 bits the mask is skipped because shifting a uint64_t by
      // 64 is undefined.
      bits = 0 - bits;
      if (value.bits() < 64) bits &= (uint64_t{1} << value.bits()) - 1;
    }
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    int length = static_cast<int>(result.ptr - buffer);
    // The max keeps a precision shorter than the number from turning into a huge size_t.
    out.append(static_cast<size_t>(std::max(0, precision - length)), '0');
    for (const char* p = buffer; p < result.ptr; ++p) {
      out += letter == 'X' && *p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p;
    }
    return;
  }

  Decimal d = ToDecimal(value);
  switch (upper) {
    case 'D': {
      AppendSign(out, d);
      // The exponent gives the full length because trailing zeros are stripped from the digits:
      // 1200 has count 2 but length 4. The padding excludes the sign, so -42 with D5 reads -00042.
      int length = d.IsZero() ? 1 : d.exponent;
      out.append(static_cast<size_t>(std::max(0, precision - length)), '0');
      for (int i = 0; i < length; ++i) out += d.DigitAt(i);
      return;
    }
    case 'F':
    case 'N': {
      int decimals = hasPrecision ? precision : 2;
      // Must precede AppendFixed, which decides the sign from the rounded digits: -0.001 with F2
      // reads 0.00.
      RoundToDecimals(d, decimals);
      AppendFixed(out, d, decimals, upper == 'N');
      return;
    }
    default:  // G, R
      AppendGeneral(out, d, precision, letter == 'g' ? 'e' : 'E', integer);
      return;
  }
}

// Walks a custom format one token at a time: a placeholder or point, a group comma, a percent sign,
// or a run of literal text (quoted, escaped or plain).
class CustomTokens {
 public:
  enum class Type { Zero, Hash, Point, Comma, Percent, Literal, End };
  struct Token {
    Type type;
    std::string_view literal;
  };

  explicit CustomTokens(std::string_view format) : _format(format) {}

  Token Next() {
    if (_at >= _format.size()) return {Type::End, {}};
    char c = _format[_at];
    switch (c) {
      case '0': ++_at; return {Type::Zero, {}};
      case '#': ++_at; return {Type::Hash, {}};
      case '.': ++_at; return {Type::Point, {}};
      case ',': ++_at; return {Type::Comma, {}};
      case '%': ++_at; return {Type::Percent, {}};
      case ';': ThrowNotSupported(_format, "sections (';') are not supported");
      case '\\':
        if (_at + 1 >= _format.size()) ThrowMalformed(_format, "it ends with an escape character");
        _at += 2;
        return {Type::Literal, _format.substr(_at - 1, 1)};
      case '\'':
      case '"': {
        size_t close = _format.find(c, _at + 1);
        if (close == std::string_view::npos) ThrowMalformed(_format, "a quoted text is not closed");
        Token token{Type::Literal, _format.substr(_at + 1, close - _at - 1)};
        _at = close + 1;
        return token;
      }
      case 'E':
      case 'e': {
        // An e is plain text unless a 0 follows it, directly or after one sign: "0e+0" is refused,
        // while the e in "0 pieces" is written as it stands.
        size_t next = _at + 1;
        if (next < _format.size() && (_format[next] == '+' || _format[next] == '-')) ++next;
        if (next < _format.size() && _format[next] == '0') {
          ThrowNotSupported(_format, "exponent notation is not supported in a custom format");
        }
        ++_at;
        return {Type::Literal, _format.substr(_at - 1, 1)};
      }
      default: ++_at; return {Type::Literal, _format.substr(_at - 1, 1)};
    }
  }

 private:
  std::string_view _format;
  size_t _at = 0;
};

// What a custom format asks for, read in a first pass so the second can write in one go.
struct CustomLayout {
  // Placeholder positions count from 0 at the left of their own part: "#,##0.0#" gives 4 integer
  // placeholders with firstIntZero 3, and 2 fractional ones with lastFracZero 0.
  int intPlaceholders = 0;
  int firstIntZero = -1;
  int fracPlaceholders = 0;
  int lastFracZero = -1;
  int percents = 0;
  bool grouping = false;
};

CustomLayout ReadLayout(std::string_view format) {
  CustomLayout layout;
  CustomTokens tokens(format);
  bool afterPoint = false;
  bool pendingComma = false;
  for (auto token = tokens.Next(); token.type != CustomTokens::Type::End; token = tokens.Next()) {
    switch (token.type) {
      case CustomTokens::Type::Zero:
      case CustomTokens::Type::Hash:
        if (afterPoint) {
          if (token.type == CustomTokens::Type::Zero) layout.lastFracZero = layout.fracPlaceholders;
          ++layout.fracPlaceholders;
        } else {
          if (token.type == CustomTokens::Type::Zero && layout.firstIntZero < 0) {
            layout.firstIntZero = layout.intPlaceholders;
          }
          ++layout.intPlaceholders;
          // A comma counts as grouping only once another integer placeholder follows it; one still
          // pending at the point or at the end is refused.
          if (pendingComma) layout.grouping = true;
          pendingComma = false;
        }
        break;
      case CustomTokens::Type::Point:
        if (afterPoint) ThrowNotSupported(format, "a second decimal point");
        if (pendingComma) ThrowNotSupported(format, "scaling commas (before the point) are not supported");
        afterPoint = true;
        break;
      case CustomTokens::Type::Comma:
        if (afterPoint || layout.intPlaceholders == 0) {
          ThrowNotSupported(format, "a comma must stand between digit placeholders of the integer part");
        }
        pendingComma = true;
        break;
      case CustomTokens::Type::Percent: ++layout.percents; break;
      default: break;
    }
  }
  if (pendingComma) ThrowNotSupported(format, "scaling commas (at the end) are not supported");
  if (layout.intPlaceholders + layout.fracPlaceholders == 0) {
    ThrowNotSupported(format, "a custom format needs at least one '0' or '#' placeholder");
  }
  return layout;
}

void AppendCustom(std::string& out, const FormatArg& value, std::string_view format) {
  CustomLayout layout = ReadLayout(format);
  if (AppendNonFinite(out, value)) return;
  Decimal d = ToDecimal(value);
  // Each percent sign multiplies by 100 before rounding, so 0.256 with "0%" gives 26%. Zero is
  // skipped because a raised exponent would give it extra integer digits.
  if (!d.IsZero()) d.exponent += 2 * layout.percents;
  RoundToDecimals(d, layout.fracPlaceholders);

  const int intLength = std::max(d.exponent, 0);
  // From the leftmost 0 onwards every integer placeholder must show a digit, even a #: "0##"
  // writes 5 as 005.
  const int minInt = layout.firstIntZero >= 0 ? layout.intPlaceholders - layout.firstIntZero : 0;
  const int shownInt = std::max(intLength, minInt);
  const int minFrac = layout.lastFracZero + 1;
  // Shows the digits left after rounding, but at least up to the last 0: 1.5 reads 1.50 with
  // "0.00#" and 1.5 with "0.0#".
  const int shownFrac = std::max(std::max(0, d.count - d.exponent), minFrac);

  // The integer digit `below` places left of the point.
  auto appendIntDigit = [&](int below) {
    out += below < intLength ? d.DigitAt(d.exponent - 1 - below) : '0';
    if (layout.grouping && below > 0 && below % 3 == 0) out += ',';
  };
  auto appendAllIntDigits = [&](int downTo) {
    for (int below = shownInt - 1; below >= downTo; --below) appendIntDigit(below);
  };

  // The sign goes before any literal text, so -5 with "$0" reads -$5.
  AppendSign(out, d);
  CustomTokens tokens(format);
  bool afterPoint = false;
  int intIndex = 0;
  int fracIndex = 0;
  for (auto token = tokens.Next(); token.type != CustomTokens::Type::End; token = tokens.Next()) {
    switch (token.type) {
      case CustomTokens::Type::Zero:
      case CustomTokens::Type::Hash:
        if (afterPoint) {
          if (fracIndex < shownFrac) out += d.DigitAt(d.exponent + fracIndex);
          ++fracIndex;
        } else {
          int below = layout.intPlaceholders - 1 - intIndex;
          // The leftmost placeholder takes every digit the format has no room for.
          if (intIndex == 0) appendAllIntDigits(below);
          else if (below < shownInt) appendIntDigit(below);
          ++intIndex;
        }
        break;
      case CustomTokens::Type::Point:
        // A pattern such as ".00" has no placeholder to carry the integer digits, so they are
        // written here: 12.5 reads 12.50 and 0.5 reads .50.
        if (layout.intPlaceholders == 0) appendAllIntDigits(0);
        // The point disappears when no decimals are shown, so 3 with "0.##" reads 3.
        if (shownFrac > 0) out += '.';
        afterPoint = true;
        break;
      case CustomTokens::Type::Percent: out += '%'; break;
      case CustomTokens::Type::Literal: out.append(token.literal); break;
      default: break;  // group commas are written with the digits
    }
  }
}

}  // namespace

void Append(std::string& out, const FormatArg& number, std::string_view format) {
  if (format.empty()) {
    if (AppendNonFinite(out, number)) return;
    AppendGeneral(out, ToDecimal(number), 0, 'E', number.kind() == FormatArg::Kind::Integer);
  } else if (IsStandard(format)) {
    AppendStandard(out, number, format);
  } else {
    AppendCustom(out, number, format);
  }
}

}  // namespace Zephlark::Orlimo::NumberText
