#include "devtools/number_parsing.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace Zephlark::Game {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The text without blanks around it and without a leading '+' (which from_chars refuses); empty
// when nothing is left to read or a sign stands alone.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return {};
  }
  return text;
}

template <class T, class... Format>
std::optional<T> ParseAll(std::string_view text, Format... format) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, format...);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text) { return ParseAll<int>(text, 10); }

std::optional<float> ParseDecimalNumber(std::string_view text) {
  std::optional<float> value = ParseAll<float>(text, std::chars_format::general);
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace Zephlark::Game
