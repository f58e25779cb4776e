// Numbers typed into the developer tools: what counts as a number and what is refused.

#include "devtools/number_parsing.h"

#include <gtest/gtest.h>

namespace Zephlark::Game {
namespace {

// "+7" passes because the plus is cut off before parsing, while "+-3" is refused for its second
// sign. "1.5", "12a" and "1 2" stop before the end of the text, and "99999999999" does not fit an
// int.
TEST(NumberParsing, WholeNumbers) {
  const struct {
    const char* text;
    std::optional<int> expected;
  } cases[] = {
      {"1", 1},          {" 12 ", 12},      {"+7", 7},        {"-3", -3},        {"0", 0},
      {"", std::nullopt}, {"  ", std::nullopt}, {"+", std::nullopt}, {"+-3", std::nullopt}, {"1.5", std::nullopt},
      {"12a", std::nullopt}, {"a12", std::nullopt}, {"1 2", std::nullopt}, {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.expected) << '"' << c.text << '"';
}

// "1e60" is beyond the range of float, whose largest value is about 3.4e38. "- 1" fails because
// only blanks around the number are dropped, not one after the sign.
TEST(NumberParsing, DecimalNumbers) {
  const struct {
    const char* text;
    std::optional<float> expected;
  } cases[] = {
      {"0.5", 0.5f},        {" -2 ", -2.0f},       {"+1.25", 1.25f},      {"1e3", 1000.0f},     {".25", 0.25f},
      {"3", 3.0f},          {"", std::nullopt},    {"abc", std::nullopt}, {"1,5", std::nullopt}, {"0.5x", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e60", std::nullopt}, {"- 1", std::nullopt},
  };
  // The quotes in the failure message make blanks and the empty text visible.
  for (const auto& c : cases) EXPECT_EQ(ParseDecimalNumber(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace Zephlark::Game
