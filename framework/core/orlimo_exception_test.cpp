#include "framework/core/orlimo_exception.h"

#include <gtest/gtest.h>

namespace Zephlark::Orlimo {
namespace {

TEST(OrlimoCommonException, OutOfRangeAppendsDetailsOnlyWhenTheyHaveText) {
  struct Case {
    const char* details;
    const char* message;
  };
  const Case cases[] = {
      {"Right-hand side operand a modulo operation cannot be 0.",
       "mod is out of range with a value of 0\nDetails: Right-hand side operand a modulo operation cannot be 0."},
      {"", "mod is out of range with a value of 0"},
      {" \t\n", "mod is out of range with a value of 0"},
  };
  for (const Case& c : cases) {
    OrlimoCommonException e = OrlimoCommonException::FromArgumentOutOfRange("mod", 0, c.details);
    EXPECT_EQ(e.Message(), c.message);
    EXPECT_STREQ(e.what(), c.message);
    try {
      std::rethrow_exception(e.InnerException());
    } catch (const ArgumentOutOfRangeError& inner) {
      EXPECT_EQ(inner.ParamName(), "mod");
      EXPECT_EQ(inner.ActualValue(), "0");
      EXPECT_STREQ(inner.what(), c.message);
    }
  }
}

TEST(OrlimoCommonException, OutOfRangeWritesTheValueAsText) {
  EXPECT_EQ(OrlimoCommonException::FromArgumentOutOfRange("t", 2.5f).Message(), "t is out of range with a value of 2.5");
  EXPECT_EQ(OrlimoCommonException::FromArgumentOutOfRange("stage", std::string("Late")).Message(),
            "stage is out of range with a value of Late");
  enum class Stage { A, B, C };
  EXPECT_EQ(OrlimoCommonException::FromArgumentOutOfRange("lifetimeStage", Stage::C).Message(),
            "lifetimeStage is out of range with a value of 2");
}

TEST(OrlimoCommonException, NotSupportedWrapsAStandardErrorWithTheSameMessage) {
  OrlimoCommonException e = OrlimoCommonException::FromNotSupported("Scene levels cannot be instantiated");
  EXPECT_STREQ(e.what(), "Scene levels cannot be instantiated");
  EXPECT_THROW(std::rethrow_exception(e.InnerException()), NotSupportedError);
}

TEST(PossibleInfiniteLoopException, MessagesWithAndWithoutCount) {
  EXPECT_STREQ(PossibleInfiniteLoopException().what(), "Possible infinite loop!");
  EXPECT_STREQ(PossibleInfiniteLoopException(100).what(), "Possible infinite loop! Loop is not finished in 100 cycle.");
}

}  // namespace
}  // namespace Zephlark::Orlimo
