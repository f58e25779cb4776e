/*
 * Pins down the text formatter's output with tables of composite string, argument and expected
 * text, mostly run through AppendFormat. The tables cover general, custom and standard number
 * formats, then rounding and the sign of zero. Later tests use Format with several arguments for
 * alignment and escapes, and the last three check which kind of exception each bad input raises.
 */
#include "framework/utility/text_format.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "framework/core/orlimo_exception.h"

namespace Zephlark::Orlimo {
namespace {

// Holds views and a FormatArg that may refer to text, so its strings must outlive it; the string
// literals in the tables do.
struct Case {
  std::string_view composite;
  FormatArg arg;
  std::string_view expected;
};

// Each case has a single argument, so its composite may only use index 0. The failure message
// names the composite, since all cases share one check.
void ExpectCases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const FormatArg args[] = {c.arg};
    std::string out;
    AppendFormat(out, c.composite, args);
    EXPECT_EQ(out, c.expected) << "format " << c.composite;
  }
}

constexpr double Inf = std::numeric_limits<double>::infinity();

// A precision also sets where scientific notation begins: 1234.5 has exponent 3, not below the 3
// of G3, hence 1.23E+03, while 0.00012345 has exponent -4 and stays fixed. G1 turns 0.96 into 1,
// as rounding carries into a new digit.
TEST(TextFormat, GeneralFormatIsTheShortestRoundTripText) {
  ExpectCases({
      {"{0}", 0, "0"},
      {"{0}", -3, "-3"},
      {"{0}", std::numeric_limits<int>::max(), "2147483647"},
      {"{0}", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {"{0}", std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
      {"{0}", 100000000000000000, "100000000000000000"},  // integers never go scientific
      {"{0}", 0.1f, "0.1"},                                // a float prints as a float
      {"{0}", 0.1, "0.1"},
      {"{0}", 1.0f / 3.0f, "0.33333334"},
      {"{0}", 1.0 / 3.0, "0.3333333333333333"},
      {"{0}", 12.0f, "12"},
      {"{0}", -3.0, "-3"},
      {"{0}", -0.0, "0"},
      {"{0}", 1234.5f, "1234.5"},
      {"{0}", 16777216.0f, "16777216"},
      {"{0}", 123456789012345.0, "123456789012345"},
      {"{0}", 1e15, "1E+15"},
      {"{0}", -1.5e300, "-1.5E+300"},
      {"{0}", 3.4028235e38f, "3.4028235E+38"},
      {"{0}", 0.0001, "0.0001"},
      {"{0}", 1.5e-5, "1.5E-05"},
      {"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {"{0}", Inf, "Infinity"},
      {"{0}", -Inf, "-Infinity"},
      {"{0}", true, "True"},
      {"{0}", false, "False"},
      {"{0}", "abc", "abc"},
      {"{0:G}", 2.5, "2.5"},
      {"{0:R}", 0.1, "0.1"},
      {"{0:G3}", 1234.5, "1.23E+03"},
      {"{0:G3}", 0.00012345, "0.000123"},
      {"{0:G2}", 0.96, "0.96"},
      {"{0:G1}", 0.96, "1"},
      {"{0:g2}", 12345, "1.2e+04"},
      {"{0:G10}", 12345, "12345"},
  });
}

TEST(TextFormat, CustomFormats) {
  ExpectCases({
      {"{0:00}", 5, "05"},
      {"{0:00}", 123, "123"},
      {"{0:00}", -5, "-05"},
      {"{0:00}", 0, "00"},
      {"{0:000}", 1e20, "100000000000000000000"},
      {"{0:0}", std::numeric_limits<int64_t>::max(), "9223372036854775807"},
      {"{0:0.#}", 1.2, "1.2"},
      {"{0:0.#}", 2.0, "2"},
      {"{0:0.#}", 999.0, "999"},
      {"{0:0.#}", 1.23, "1.2"},
      {"{0:0.#}", 1.95, "2"},
      {"{0:0.#}", 0.04, "0"},
      {"{0:0.##}", 1.5, "1.5"},
      {"{0:0.##}", 12, "12"},
      {"{0:0.00}", 1e-7, "0.00"},
      {"{0:00.0}", 3.14159f, "03.1"},
      {"{0:#,0}", 12345, "12,345"},
      {"{0:#,0}", 1234567, "1,234,567"},
      {"{0:#,0}", 999, "999"},
      {"{0:#,0}", 0, "0"},
      {"{0:#,0}", -1234, "-1,234"},
      {"{0:#,##0.00}", 1234.5, "1,234.50"},
      {"{0:#}", 0, ""},
      {"{0:#}", 7, "7"},
      {"{0:#.##}", 0.5, ".5"},
      {"{0:.00}", 1.5, "1.50"},
      {"{0:0%}", 0.25, "25%"},
      {"{0:0.0%}", 0.125, "12.5%"},
      {"{0:0-00}", 12345, "123-45"},
      {"{0:'#'0}", 7, "#7"},
      {"{0:\\#0}", 7, "#7"},
      {"{0:0 \"pts\"}", 3, "3 pts"},
      {"{0:0 pts}", 3, "3 pts"},
      {"{0:0}", Inf, "Infinity"},
  });
}

// Negative hexadecimal depends on the argument's width: the int -1 gives eight digits, the int64_t
// -2 sixteen. A precision only sets a minimum, so 4096 with "x2" still prints 1000.
TEST(TextFormat, StandardFormats) {
  ExpectCases({
      {"{0:F1}", 3, "3.0"},
      {"{0:F1}", 1e20, "100000000000000000000.0"},
      {"{0:F}", 1.5, "1.50"},
      {"{0:f3}", 2.0f, "2.000"},
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:n2}", 1234.5, "1,234.50"},
      {"{0:n2}", 2.5, "2.50"},
      {"{0:n2}", 1234, "1,234.00"},
      {"{0:n2}", 0, "0.00"},
      {"{0:n2}", 123, "123.00"},
      {"{0:n2}", -1234567.891, "-1,234,567.89"},
      {"{0:N}", 1000000.0f, "1,000,000.00"},
      {"{0:n2}", -Inf, "-Infinity"},
      {"{0:x2}", 255, "ff"},
      {"{0:x2}", 10, "0a"},
      {"{0:x2}", 4096, "1000"},
      {"{0:X}", 255, "FF"},
      {"{0:X4}", 0, "0000"},
      {"{0:x}", -1, "ffffffff"},
      {"{0:X}", int64_t{-2}, "FFFFFFFFFFFFFFFE"},
      {"{0:x2}", static_cast<uint8_t>(200), "c8"},
      {"{0:D3}", 7, "007"},
      {"{0:D3}", -7, "-007"},
      {"{0:D3}", 1234, "1234"},
      {"{0:D}", 0, "0"},
      {"{0:d2}", int64_t{5}, "05"},
  });
}

// Rounding works on the digits "{0}" shows, and halves go away from zero in every format.
TEST(TextFormat, HalvesRoundAwayFromZero) {
  // Rounding from the shown digits matters where the stored value lies just below the half: 2.35f
  // is held as about 2.3499999 but reads 2.35, so one decimal gives 2.4. A carry may also add a
  // digit and with it a separator, as 999.995 becomes 1,000.00.
  ExpectCases({
      {"{0:0}", 2.5, "3"},
      {"{0:0}", 3.5, "4"},
      {"{0:0}", -2.5, "-3"},
      {"{0:00}", 5.5f, "06"},
      {"{0:00}", -4.5, "-05"},
      {"{0:0.#}", 1.25, "1.3"},
      {"{0:0.#}", 2.675, "2.7"},
      {"{0:0.##}", 0.125, "0.13"},
      {"{0:0.##}", 2.675, "2.68"},  // the double just below 2.675 still reads 2.675
      {"{0:0.##}", 1.005, "1.01"},
      {"{0:F0}", 0.5, "1"},
      {"{0:F0}", 2.5, "3"},
      {"{0:F1}", 2.25, "2.3"},
      {"{0:F1}", -2.25, "-2.3"},
      {"{0:F1}", 2.35f, "2.4"},
      {"{0:F1}", 0.05, "0.1"},
      {"{0:f3}", 1.0005, "1.001"},
      {"{0:n2}", 0.005, "0.01"},
      {"{0:n2}", 999.995, "1,000.00"},
      {"{0:N0}", 1234.5, "1,235"},
      {"{0:G2}", 0.125, "0.13"},
  });
}

// The sign is decided after rounding: -0.04 keeps one decimal, which is 0, so no minus remains,
// whereas -0.05 would round to -0.1.
TEST(TextFormat, NumbersThatShowAsZeroHaveNoSign) {
  ExpectCases({
      {"{0:00}", -0.4, "00"},
      {"{0:0.#}", -0.04, "0"},
      {"{0:F1}", -0.01, "0.0"},
      {"{0:F2}", -0.001f, "0.00"},
      {"{0:n2}", -0.0, "0.00"},
      {"{0:G1}", -0.0, "0"},
  });
}

TEST(TextFormat, CompositeStringsAlignAndEscape) {
  EXPECT_EQ(Format(""), "");
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("Lvl {0}", 0), "Lvl 0");
  EXPECT_EQ(Format("Level_{0}", 3), "Level_3");
  EXPECT_EQ(Format("{0}{1}", "+", 3), "+3");
  EXPECT_EQ(Format("{1} / {0}", 6, 2), "2 / 6");
  EXPECT_EQ(Format("{0} and {0}", 1.5f), "1.5 and 1.5");
  EXPECT_EQ(Format("{0:00}:{1:00}", 1.0f, 15.0f), "01:15");
  EXPECT_EQ(Format("{0:00} : {1:00}", 2, 5), "02 : 05");
  // Both braces are escapes here, so the 0 between them is literal and the argument goes unused,
  // which is not an error.
  EXPECT_EQ(Format("{{0}}", 9), "{0}");
  EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
  EXPECT_EQ(Format("a}}b{{c"), "a}b{c");
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  // Spaces are skipped after the index and around the alignment, but not before the index: "{ 0}"
  // is among the malformed strings below.
  EXPECT_EQ(Format("[{0 , 4}]", 42), "[  42]");
  EXPECT_EQ(Format("[{0,6:F1}]", 2.25), "[   2.3]");
  EXPECT_EQ(Format("[{0,-4:00}]", 7), "[07  ]");
  // Five digits in a width of two come out whole.
  EXPECT_EQ(Format("[{0,2}]", 12345), "[12345]");
  EXPECT_EQ(Format("[{0,3}]", "ab"), "[ ab]");
  // A colon with nothing after it means the general format, the same as no colon.
  EXPECT_EQ(Format("{0:}", 2.5), "2.5");
  // Markup such as "#004DFF" is literal outside a placeholder, though # would be a digit place
  // inside a format.
  EXPECT_EQ(Format("<lowercase><#004DFF>+{0}</color> {1} increase</lowercase>", "0.50", std::string("Damage")),
            "<lowercase><#004DFF>+0.50</color> Damage increase</lowercase>");
  EXPECT_EQ(Format("Level Started \n LevelIndex: {0} \n Score:{1}", 4, 120),
            "Level Started \n LevelIndex: 4 \n Score:120");

  // The output starts with text already in it, to show that AppendFormat adds to the string and
  // does not clear it.
  std::string out = "x=";
  const FormatArg args[] = {2.5};
  AppendFormat(out, "{0:F1}", args);
  EXPECT_EQ(out, "x=2.5") << "appends after what is there";
  EXPECT_EQ(ToText(7, "000"), "007");
  EXPECT_EQ(ToText(0.5f), "0.5");
}

TEST(TextFormat, MalformedCompositeStringsThrow) {
  // "{1000000}" is one above the largest index the parser accepts, so it counts as malformed and
  // not as a missing argument.
  const char* malformed[] = {"{", "{0", "}", "a } b", "{x}", "{}", "{-1}", "{ 0}", "{0,}", "{0,x}",
                             "{0:00", "{0{1}}", "{0 1}", "{0,5 x}", "{0:0{}", "{1000000}"};
  for (const char* composite : malformed) {
    try {
      // Two arguments are passed, so the small indices used here exist and the syntax is what
      // fails.
      Format(composite, 1, 2);
      ADD_FAILURE() << "no error for " << composite;
    } catch (const OrlimoCommonException& e) {
      // A missing argument raises the same exception type, so only the message shows that the
      // syntax was refused.
      EXPECT_NE(std::string(e.what()).find("Malformed format string"), std::string::npos) << e.what();
    }
  }
}

TEST(TextFormat, MissingArgumentThrowsOutOfRange) {
  try {
    Format("{0} {1}", 1);
    FAIL() << "no error";
  } catch (const OrlimoCommonException& e) {
    EXPECT_EQ(e.Message(),
              "index is out of range with a value of 1\nDetails: The format string \"{0} {1}\" was given 1 "
              "argument(s).");
    // The outer exception carries the precise one as an exception_ptr, whose type can be seen only
    // by rethrowing it. An inner exception of another type would escape the catch and fail the
    // test.
    ASSERT_TRUE(e.InnerException());
    try {
      std::rethrow_exception(e.InnerException());
    } catch (const ArgumentOutOfRangeError& inner) {
      EXPECT_EQ(inner.ParamName(), "index");
      EXPECT_EQ(inner.ActualValue(), "1");
    }
  }
  // With no arguments at all even index 0 is out of range.
  EXPECT_THROW(Format("{0}"), OrlimoCommonException);
}

TEST(TextFormat, UnsupportedFormatsThrowNotSupported) {
  // Some of these fail only because of the argument or the precision: "x2" and "D" need an
  // integer, "R" takes no precision, and F100 is one above the limit of 99. The expected text is
  // left empty, as no output is compared.
  const Case cases[] = {
      {"{0:C2}", 1, ""},       {"{0:E2}", 1.0, ""},      {"{0:P0}", 0.5, ""},   {"{0:K}", 1, ""},
      {"{0:x2}", 1.5, ""},     {"{0:D}", 2.0f, ""},      {"{0:R2}", 1.0, ""},   {"{0:F100}", 1.0, ""},
      {"{0:0;0}", 1, ""},      {"{0:0,}", 1000, ""},     {"{0:0,.0}", 1.0, ""}, {"{0:0.0.0}", 1.0, ""},
      {"{0:0E+0}", 1.0, ""},   {"{0:0e0}", 1.0, ""},     {"{0:Lvl}", 3, ""},    {"{0:,0}", 1, ""},
      {"{0:0.0,0}", 1.0, ""},  {"{0:00}", "abc", ""},    {"{0:F1}", true, ""},
  };
  for (const Case& c : cases) {
    const FormatArg args[] = {c.arg};
    std::string out;
    try {
      AppendFormat(out, c.composite, args);
      ADD_FAILURE() << "no error for " << c.composite;
    } catch (const OrlimoCommonException& e) {
      // Must be an ASSERT, which leaves the test at once: rethrowing an empty exception_ptr on the
      // next line would be undefined behaviour.
      ASSERT_TRUE(e.InnerException()) << c.composite;
      EXPECT_THROW(std::rethrow_exception(e.InnerException()), NotSupportedError) << c.composite;
    }
  }
  // Malformed custom formats are errors too, though not of the unsupported kind.
  EXPECT_THROW(ToText(1, "0'x"), OrlimoCommonException);
  // The backslash is the last character of the format, so there is nothing after it to copy as
  // literal text.
  EXPECT_THROW(ToText(1, "0\\"), OrlimoCommonException);
}

}  // namespace
}  // namespace Zephlark::Orlimo
