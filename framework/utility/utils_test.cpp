/*
 * Pins down the results of the Utils helpers: number texts, rounding, names and colours, and
 * random draws with exclusions. The text tests run tables of input and expected output and print
 * the failing input. The random tests pass in a seeded generator, so a run is repeatable, and
 * collect many draws into a set to compare with the allowed values. The draws advance that
 * generator, so inserting a call changes what later calls in the same test receive.
 */
#include "framework/utility/utils.h"

#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "framework/core/orlimo_exception.h"

namespace Zephlark::Orlimo {
namespace {

// The value is scaled by powers of 1000, cut to two decimals, then written with at most one: 1299
// becomes 1.299, 1.29 and finally 1.3K. Scaling comes first, so 999999 stays in thousands and
// reads 1000K. Anything below 1, negatives and NaN included, gives 0.
TEST(Utils, FormatNumberCutsAndAddsTheMagnitudeSuffix) {
  struct Case {
    double value;
    const char* expected;
  };
  // Letter suffixes start at the fifth power of 1000: aa is 1e15 and az, the 26th, is 1e90.
  const Case cases[] = {
      {0.5, "0"},     {0, "0"},          {-5, "0"},           {1, "1"},
      {999, "999"},   {999.99, "1000"},  // cut to 999.99, then written with one decimal
      {1000, "1K"},   {1234, "1.2K"},    {1250, "1.3K"},      {1299, "1.3K"},
      {999999, "1000K"}, {2.5e6, "2.5M"}, {1e9, "1B"},        {4.75e12, "4.8T"},
      {1e15, "1aa"},  {1.5e18, "1.5ab"}, {1e90, "1az"},       {2.2e92, "220az"},
      {1e93, "1ba"},  // exponent 31: the first letter moves on after 26 suffixes
      {std::numeric_limits<double>::quiet_NaN(), "0"},        {std::numeric_limits<double>::infinity(), "Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::FormatNumber(c.value), c.expected) << c.value;
}

// Exact halves go to the even neighbour on both sides of zero, so 2.5 and -2.5 give 2 and -2. The
// 1e300 row would fail if the rounding went through an integer type.
TEST(Utils, RoundHalfToEven) {
  const double cases[][2] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
                             {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7, 7},     {1e300, 1e300}};
  for (const auto& c : cases) EXPECT_EQ(Utils::RoundHalfToEven(c[0]), c[1]) << c[0];
}

// A value whose distance to the nearest integer is at most minDistance is written as that integer,
// otherwise with two decimals and grouped thousands. The limit itself counts as close: 2.5 with
// 0.5 gives 2, the tie going to even. A small negative such as -0.004 must give 0 without a minus
// sign.
TEST(Utils, FormatClampIntegerIfTooClose) {
  struct Case {
    double value, minDistance;
    const char* expected;
  };
  const Case doubles[] = {
      {2.004, 0.01, "2"},     {1.996, 0.01, "2"},          {2.5, 0.01, "2.50"},   {2.5, 0.5, "2"},
      {3.5, 0.5, "4"},        {-2.5, 0.5, "-2"},           {-0.004, 0.01, "0"},   {1234.5, 0.01, "1,234.50"},
      {0.125, 0.01, "0.13"},  {-1234.567, 0.01, "-1,234.57"}, {1e20, 0.01, "100000000000000000000"},
  };
  for (const Case& c : doubles) {
    EXPECT_EQ(Utils::FormatClampIntegerIfTooClose(c.value, c.minDistance), c.expected) << c.value;
  }
  EXPECT_EQ(Utils::FormatClampIntegerIfTooClose(2.004f, 0.01f), "2");
  EXPECT_EQ(Utils::FormatClampIntegerIfTooClose(0.5f, 0.01f), "0.50");
  EXPECT_EQ(Utils::FormatClampIntegerIfTooClose(2.0f * 0.5f, 0.01f), "1");
  // A float keeps its own digits: 0.015f reads 0.015 and rounds up; as a double it is 0.01499...
  EXPECT_EQ(Utils::FormatClampIntegerIfTooClose(0.015f, 0.001f), "0.02");
  // The cast keeps the float's binary value, so only the choice of overload differs from the check
  // above.
  EXPECT_EQ(Utils::FormatClampIntegerIfTooClose(static_cast<double>(0.015f), 0.001), "0.01");
}

TEST(Utils, LevelNameAndColourCode) {
  EXPECT_EQ(Utils::GetLevelName(3), "Level_3");
  EXPECT_EQ(Utils::GetLevelName(0), "Level_0");
  EXPECT_EQ(Utils::GetLevelName(-1), "Level_-1");
  EXPECT_EQ(Utils::ColorToHex({255, 128, 0, 10}), "ff8000");
  EXPECT_EQ(Utils::ColorToHex({0, 15, 16, 255}), "000f10");
  EXPECT_EQ(Utils::EnglishAlphabetUppercase.size(), 26u);
  EXPECT_EQ(Utils::charA, 'a');
}

// The counter yields 0, 1, 2 and 3; the first three are refused, so four calls are made and the
// accepted value is returned.
TEST(Utils, ConditionalGenerateDrawsUntilAccepted) {
  int calls = 0;
  int result = Utils::ConditionalGenerate([](int v) { return v >= 3; }, [&] { return calls++; });
  EXPECT_EQ(result, 3);
  EXPECT_EQ(calls, 4);
}

TEST(Utils, GetRandomIntExceptNeverDrawsAnExcludedValue) {
  Engine::Random random(11);
  std::set<int> seen;
  // The upper bound is exclusive: [0, 4) without 2 leaves 0, 1 and 3. With 2000 draws the set
  // shows both that 2 is absent and that the others are reachable.
  for (int i = 0; i < 2000; ++i) seen.insert(Utils::GetRandomIntExcept(random, 0, 4, 2));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 3}));

  seen.clear();
  for (int i = 0; i < 2000; ++i) seen.insert(Utils::GetRandomIntExcept(random, -2, 3, {-2, 0, 2}));
  EXPECT_EQ(seen, (std::set<int>{-1, 1}));

  const std::vector<int> excluded = {0, 1};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Utils::GetRandomIntExcept(random, 0, 3, excluded), 2);
  // An empty range gives its minimum, as the generator's Range does.
  EXPECT_EQ(Utils::GetRandomIntExcept(random, 5, 5, 4), 5);
  // Whole-int range with a few exclusions: no scan of the range is needed.
  int wide = Utils::GetRandomIntExcept(random, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), {1});
  EXPECT_NE(wide, 1);
}

// A call that could not succeed must throw instead of drawing forever. Empty or reversed ranges
// count as their minimum, so excluding 5 from [5, 5) or 7 from [7, 2) leaves nothing.
TEST(Utils, GetRandomIntExceptRefusesARangeWithNothingAllowed) {
  Engine::Random random(3);
  EXPECT_THROW(Utils::GetRandomIntExcept(random, 0, 1, 0), OrlimoCommonException);
  EXPECT_THROW(Utils::GetRandomIntExcept(random, 5, 5, 5), OrlimoCommonException);
  EXPECT_THROW(Utils::GetRandomIntExcept(random, 0, 3, {2, 0, 1}), OrlimoCommonException);
  EXPECT_THROW(Utils::GetRandomIntExcept(random, 7, 2, {7}), OrlimoCommonException);
  // Only the message is checked here; the first EXPECT_THROW already fails if this same call does
  // not throw.
  try {
    Utils::GetRandomIntExcept(random, 0, 1, 0);
  } catch (const OrlimoCommonException& e) {
    EXPECT_EQ(e.Message(), "Utils: every value of [0, 1) is excluded, so no draw can succeed.");
  }
}

TEST(Utils, RandomLettersSkipExcludedOnes) {
  Engine::Random random(5);
  std::set<char> seen;
  for (int i = 0; i < 3000; ++i) seen.insert(Utils::GetRandomUppercaseEnglishLetter(random));
  EXPECT_EQ(seen.size(), 26u);
  EXPECT_EQ(*seen.begin(), 'A');
  EXPECT_EQ(*seen.rbegin(), 'Z');

  // With A to Y excluded a single letter remains, so the result is certain whatever the generator
  // gives.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Utils::GetRandomUppercaseEnglishLetter(random, "ABCDEFGHIJKLMNOPQRSTUVWXY"), 'Z');
  }
  EXPECT_THROW(Utils::GetRandomUppercaseEnglishLetter(random, Utils::EnglishAlphabetUppercase), OrlimoCommonException);

  std::string word = Utils::GetRandomUppercaseString(random, 40, "AEIOU");
  ASSERT_EQ(word.size(), 40u);
  EXPECT_EQ(word.find_first_of("AEIOU"), std::string::npos) << word;
  EXPECT_EQ(word.find_first_not_of(Utils::EnglishAlphabetUppercase), std::string::npos) << word;
  // Length 0 is valid and gives an empty string, while a negative length is refused.
  EXPECT_EQ(Utils::GetRandomUppercaseString(random, 0), "");
  EXPECT_THROW(Utils::GetRandomUppercaseString(random, -1), OrlimoCommonException);
}

// Equal seeds must give equal results. The strings are drawn from the same two generators after
// the integers, so they match only if both were left in the same state.
TEST(Utils, RandomDrawsFollowTheSharedGeneratorState) {
  Engine::Random a(99), b(99);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Utils::GetRandomIntExcept(a, 0, 10, {3, 4}), Utils::GetRandomIntExcept(b, 0, 10, {3, 4}));
  }
  EXPECT_EQ(Utils::GetRandomUppercaseString(a, 12), Utils::GetRandomUppercaseString(b, 12));
}

}  // namespace
}  // namespace Zephlark::Orlimo
