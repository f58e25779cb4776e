#pragma once
// Reading numbers typed by a developer (a level number, a tuning value): the whole text must be
// the number, blanks around it aside, with an optional sign, in the invariant format ('.' for the
// decimal point).

#include <optional>
#include <string_view>

namespace Zephlark::Game {

// A whole number in range of int ("12", " -3 ", "+7"), or nothing.
std::optional<int> ParseWholeNumber(std::string_view text);
// A finite decimal number ("0.5", "-2", "1e3", ".25"), or nothing: out of range, "inf" and "nan"
// are refused, since a tuning value of either breaks what reads it.
std::optional<float> ParseDecimalNumber(std::string_view text);

}  // namespace Zephlark::Game
