/*
 * Checks the texts of the framework's errors and the inner errors the factories attach. Inner
 * errors are inspected by rethrowing the stored exception_ptr, and the catch clause names the
 * expected type, so a different inner type escapes and fails the test.
 */
#include "framework/core/orlimo_exception.h"

#include <gtest/gtest.h>

namespace Zephlark::Orlimo {
namespace {

TEST(OrlimoCommonException, FromArgumentOutOfRangeAppendsDetailsUnlessBlank) {
  struct Case {
    std::string_view details;
    std::string_view expected;
  };
  const Case cases[] = {
      {"Right-hand side operand a modulo operation cannot be 0.",
       "mod is out of range with a value of 0\nDetails: Right-hand side operand a modulo operation cannot be 0."},
      {"", "mod is out of range with a value of 0"},
      {" \t\n ", "mod is out of range with a value of 0"},
  };
  for (const Case& c : cases) {
    // The int 0 selects the arithmetic overload, which turns it into "0" before the text overload
    // builds the message.
    OrlimoCommonException e = OrlimoCommonException::FromArgumentOutOfRange("mod", 0, c.details);
    EXPECT_EQ(e.Message(), c.expected);
    EXPECT_STREQ(e.what(), std::string(c.expected).c_str());
    // Stops here on an empty pointer, since rethrowing one is undefined behaviour.
    ASSERT_TRUE(e.InnerException());
    try {
      std::rethrow_exception(e.InnerException());
    } catch (const ArgumentOutOfRangeError& inner) {
      EXPECT_EQ(inner.ParamName(), "mod");
      EXPECT_EQ(inner.ActualValue(), "0");
      EXPECT_EQ(std::string(inner.what()), c.expected);
    }
  }
}

TEST(OrlimoCommonException, ValueTextsOfEveryKind) {
  EXPECT_EQ(OrlimoCommonException::FromArgumentOutOfRange("x", -3).Message(), "x is out of range with a value of -3");
  EXPECT_EQ(OrlimoCommonException::FromArgumentOutOfRange("x", 0.1f).Message(), "x is out of range with a value of 0.1");
  EXPECT_EQ(OrlimoCommonException::FromArgumentOutOfRange("x", 2.5).Message(), "x is out of range with a value of 2.5");
  // This is 2^64 - 1, which fits no signed 64-bit type, so it covers the unsigned branch.
  EXPECT_EQ(OrlimoCommonException::FromArgumentOutOfRange("x", 18446744073709551615ull).Message(),
            "x is out of range with a value of 18446744073709551615");
  // bool is also an unsigned arithmetic type, so ValueText tests for it first; otherwise this
  // would read 1.
  EXPECT_EQ(OrlimoCommonException::FromArgumentOutOfRange("x", true).Message(), "x is out of range with a value of True");
  // A string literal is not arithmetic, so this call goes straight to the string_view overload.
  EXPECT_EQ(OrlimoCommonException::FromArgumentOutOfRange("name", "Ab").Message(),
            "name is out of range with a value of Ab");
}

TEST(OrlimoCommonException, FromNotSupportedCarriesTheMessageTwice) {
  OrlimoCommonException e = OrlimoCommonException::FromNotSupported("Cannot do that.");
  EXPECT_EQ(e.Message(), "Cannot do that.");
  ASSERT_TRUE(e.InnerException());
  try {
    std::rethrow_exception(e.InnerException());
  } catch (const NotSupportedError& inner) {
    EXPECT_STREQ(inner.what(), "Cannot do that.");
  }
  // It is one of the framework's errors.
  EXPECT_THROW(throw OrlimoCommonException::FromNotSupported("x"), OrlimoException);
  // Built directly, without a factory, the error has no inner cause.
  EXPECT_FALSE(OrlimoCommonException("plain").InnerException());
}

TEST(PossibleInfiniteLoopException, Messages) {
  EXPECT_STREQ(PossibleInfiniteLoopException().what(), "Possible infinite loop!");
  EXPECT_STREQ(PossibleInfiniteLoopException(499).what(), "Possible infinite loop! Loop is not finished in 499 cycle.");
}

}  // namespace
}  // namespace Zephlark::Orlimo
