// Arbitrary bytes as a call of the game's text formatter. The first byte picks the argument's kind
// and whether the rest is a composite format or a number format; the next eight bytes are the
// argument's value. A format is written or refused with OrlimoCommonException; a number written
// with the general format reads back as the same number.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/core/orlimo_exception.h"
#include "framework/utility/text_format.h"
#include "fuzz/fuzz_entries.h"

namespace Zephlark::Fuzz {

namespace {

Orlimo::FormatArg Argument(uint8_t kind, uint64_t bits) {
  switch (kind % 5) {
    case 0: return Orlimo::FormatArg(static_cast<int32_t>(bits));
    case 1: return Orlimo::FormatArg(static_cast<int64_t>(bits));
    case 2: {
      float f;
      const uint32_t low = static_cast<uint32_t>(bits);
      std::memcpy(&f, &low, sizeof f);
      return Orlimo::FormatArg(f);
    }
    case 3: {
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return Orlimo::FormatArg(d);
    }
    default: return Orlimo::FormatArg((bits & 1) != 0);
  }
}

// The general format must give the shortest text that reads back as the same value of its type.
void CheckRoundTrip(const Orlimo::FormatArg& number, const std::string& text) {
  const double value = number.floating();
  if (!std::isfinite(value)) return;
  if (number.kind() == Orlimo::FormatArg::Kind::Float) {
    Require(std::strtof(text.c_str(), nullptr) == static_cast<float>(value), "a float's general text reads back");
  } else {
    Require(std::strtod(text.c_str(), nullptr) == value, "a double's general text reads back");
  }
}

}  // namespace

int TextFormatEntry(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  const uint8_t mode = data[0];
  uint64_t bits;
  std::memcpy(&bits, data + 1, sizeof bits);
  const std::string_view text(reinterpret_cast<const char*>(data + 9), size - 9);
  const Orlimo::FormatArg number = Argument(mode, bits);
  try {
    if (mode & 0x80) {
      const Orlimo::FormatArg args[] = {number, Orlimo::FormatArg("label"), Orlimo::FormatArg(-7)};
      std::string out;
      Orlimo::AppendFormat(out, text, args);
    } else {
      const std::string out = Orlimo::ToText(number, text);
      const bool floating = number.kind() == Orlimo::FormatArg::Kind::Float ||
                            number.kind() == Orlimo::FormatArg::Kind::Double;
      if (floating && text.empty()) CheckRoundTrip(number, out);
    }
  } catch (const Orlimo::OrlimoCommonException&) {
  }
  return 0;
}

}  // namespace Zephlark::Fuzz
