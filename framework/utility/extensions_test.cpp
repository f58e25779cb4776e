/*
 * Checks the value helpers with small tables of inputs and expected results, weighted towards the
 * edges: zero and negative zero, the int limits, reversed or equal bounds and negative deltas.
 * Related helpers from MathUtility and Vector3Utility are tested here too. The tests share no
 * state and can run in any order.
 */
#include "framework/utility/extensions.h"

#include <climits>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "framework/core/orlimo_exception.h"
#include "framework/utility/math_utility.h"
#include "framework/utility/vector3_utility.h"

namespace Zephlark::Orlimo {
namespace {

using namespace Extensions;

TEST(Extensions, ToNumberWithSign) {
  EXPECT_EQ(ToNumberWithSign(3), "+3");
  EXPECT_EQ(ToNumberWithSign(0), "0");
  EXPECT_EQ(ToNumberWithSign(-2), "-2");
  EXPECT_EQ(ToNumberWithSign(0.5f), "+0.5");
  // Negative zero is not greater than 0, so it gets no plus, and its text must not show a minus
  // either.
  EXPECT_EQ(ToNumberWithSign(-0.0f), "0");
  EXPECT_EQ(ToNumberWithSign(-1.25), "-1.25");
  EXPECT_EQ(ToNumberWithSign(1e-7), "+1E-07");
}

TEST(Extensions, FormatTimer) {
  struct Case {
    float seconds;
    const char* expected;
  };
  // 59.99 catches rounding up to a full minute, and 6000 shows that minutes grow past two digits
  // instead of rolling over into hours.
  const Case cases[] = {{75.9f, "01:15"}, {-3, "00:00"}, {6000, "100:00"}, {59.99f, "00:59"},
                        {0, "00:00"},     {3600, "60:00"}, {61, "01:01"}};
  for (const Case& c : cases) EXPECT_EQ(FormatTimer(c.seconds), c.expected) << c.seconds;
}

TEST(Extensions, JoinToStringAndBefore) {
  EXPECT_EQ(JoinToString(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
  EXPECT_EQ(JoinToString(std::vector<float>{0.5f, 2}, "/"), "0.5/2");
  EXPECT_EQ(JoinToString(std::vector<std::string>{}, ", "), "");
  EXPECT_EQ(JoinToString(std::vector<std::string>{"a"}, ", "), "a");

  EXPECT_EQ(Before("EventBus`1", "`"), "EventBus");
  EXPECT_EQ(Before("a--b--c", "--"), "a");
  EXPECT_EQ(Before("abc", "x"), "abc");
  EXPECT_EQ(Before("abc", "ABC"), "abc") << "the comparison is exact";
  // The empty phrase matches at position 0, so nothing comes before it.
  EXPECT_EQ(Before("abc", ""), "");
}

TEST(Extensions, ModuloNonNegativeStaysInZeroToModulus) {
  // The limits would overflow in 32 bits. INT_MAX with INT_MIN adds up to 4294967295 before the
  // last remainder brings it back to INT_MAX, and INT_MIN with 7 gives -2 + 7 = 5.
  const int ints[][3] = {{-1, 5, 4}, {7, -3, 1}, {-7, -3, 2}, {5, 5, 0},        {-5, 5, 0},
                         {0, 3, 0},  {12, 5, 2}, {INT_MIN, -1, 0}, {INT_MIN, 7, 5}, {INT_MAX, INT_MIN, INT_MAX}};
  for (const auto& c : ints) EXPECT_EQ(ModuloNonNegative(c[0], c[1]), c[2]) << c[0] << " mod " << c[1];
  const float floats[][3] = {{-7.5f, 5, 2.5f}, {7.5f, -5, 2.5f}, {-0.5f, 1, 0.5f}, {3.25f, 1, 0.25f}};
  for (const auto& c : floats) EXPECT_FLOAT_EQ(ModuloNonNegative(c[0], c[1]), c[2]) << c[0] << " mod " << c[1];
}

TEST(Extensions, ModuloByZeroThrowsOutOfRange) {
  // One text serves both overloads, so the float 0 has to print as a plain "0" as well.
  const char* expected =
      "mod is out of range with a value of 0\nDetails: Right-hand side operand a modulo operation cannot be 0.";
  try {
    ModuloNonNegative(4, 0);
    FAIL() << "no error";
  } catch (const OrlimoCommonException& e) {
    EXPECT_EQ(e.Message(), expected);
  }
  try {
    ModuloNonNegative(4.0f, 0.0f);
    FAIL() << "no error";
  } catch (const OrlimoCommonException& e) {
    EXPECT_EQ(e.Message(), expected);
  }
}

TEST(Extensions, MoveTowardsNeverOvershoots) {
  // {5, -1, 5} covers a negative delta, which is clamped to no step at all. {-0.3, 1, 0} covers a
  // delta larger than the distance.
  const float cases[][3] = {{-0.3f, 1, 0}, {5, -1, 5},  {5, 2, 3},   {-5, 2, -3},
                            {0.1f, 0.1f, 0}, {0, 3, 0}, {1, 0.9999999f, 0}};  // the last leaves an epsilon
  for (const auto& c : cases) {
    float result = MoveTowardsZero(c[0], c[1]);
    EXPECT_FLOAT_EQ(result, c[2]) << c[0] << " by " << c[1];
    // EXPECT_FLOAT_EQ accepts values a few representable steps away, so results meant to be zero
    // get a second, exact comparison.
    if (c[2] == 0) {
      EXPECT_EQ(result, 0.0f) << "exactly zero for " << c[0];
    }
  }
  EXPECT_FLOAT_EQ(MoveTowards(3, 10, 2), 5);
  EXPECT_FLOAT_EQ(MoveTowards(3, 10, 20), 10);
  // Target below the value: the difference is 2, so the step of 5 is cut to 2 and lands on 1.
  EXPECT_FLOAT_EQ(MoveTowards(3, 1, 5), 1);
  EXPECT_FLOAT_EQ(MoveTowards(-4, -1, 1), -3);
}

TEST(Extensions, RangeConversionsAreNotClamped) {
  EXPECT_FLOAT_EQ(ConvertRange(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(ConvertRange(15, 0, 10, 100, 200), 250);
  // The new range runs backwards: (2 - 1) * -20 / 2 + 10 = 0.
  EXPECT_FLOAT_EQ(ConvertRange(2, 1, 3, 10, -10), 0);
  EXPECT_FLOAT_EQ(ConvertRangeFrom01(0.25f, 10, 20), 12.5f);
  EXPECT_FLOAT_EQ(ConvertRangeFrom01(-1, 10, 20), 0);
  EXPECT_FLOAT_EQ(ConvertRangeTo01(15, 10, 20), 0.5f);
  EXPECT_FLOAT_EQ(NormalizeRange(5, 10, 20), -0.5f);
  // Takes the bounds first and the value last, unlike ConvertRangeTo01: (25 - 10) / 10 = 1.5.
  EXPECT_FLOAT_EQ(MathUtility::InverseLerpUnclamped(10, 20, 25), 1.5f);
  // The value must differ from the bounds, because 2 would divide 0 by 0 and give NaN rather than
  // infinity.
  EXPECT_TRUE(std::isinf(ConvertRangeTo01(3, 2, 2)));
}

TEST(Extensions, SignClampAndComponents) {
  EXPECT_EQ(MathUtility::Sign(2.5f), 1);
  EXPECT_EQ(MathUtility::Sign(-0.1f), -1);
  EXPECT_EQ(MathUtility::Sign(0.0f), 0);
  EXPECT_EQ(MathUtility::Sign(-0.0f), 0);

  EXPECT_EQ(Clamp(glm::vec2(-5, 0.5f), 0, 1), glm::vec2(0, 0.5f));
  EXPECT_EQ(ClampNeg1Pos1(glm::vec2(3, -2)), glm::vec2(1, -1));
  EXPECT_EQ(WithY(glm::vec3(1, 2, 3), 9), glm::vec3(1, 9, 3));
  EXPECT_EQ(OnlyZ(glm::vec3(1, 2, 3)), glm::vec3(0, 0, 3));
  EXPECT_EQ(WithAlpha(glm::vec4(0.1f, 0.2f, 0.3f, 1), 0.5f), glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
  EXPECT_EQ(Vector3Utility::Divide(glm::vec3(2, 9, -4), glm::vec3(4, 3, 2)), glm::vec3(0.5f, 3, -2));
  EXPECT_EQ(Vector3Utility::MinValue.x, -3.4028235e38f);
  EXPECT_EQ(Vector3Utility::MaxValue.z, 3.4028235e38f);
}

TEST(Extensions, LayerMasks) {
  EXPECT_TRUE(ContainsLayerRaw(1u << 3, 3));
  EXPECT_FALSE(ContainsLayerRaw(1u << 3, 4));
  // The layer wraps modulo 32, so 35 tests bit 3, and -1 on the next line tests bit 31.
  EXPECT_TRUE(ContainsLayerRaw(1u << 3, 35));
  EXPECT_TRUE(ContainsLayerRaw(1u << 31, -1));
  EXPECT_TRUE(ContainsLayerShifted(0b1010, 0b1000));
  // Bit 3 is shared but bit 2 is missing, and a partial overlap does not count.
  EXPECT_FALSE(ContainsLayerShifted(0b1010, 0b1100));
  EXPECT_TRUE(ContainsLayerShifted(0, 0));
}

TEST(Vector3Utility, RandomXZUnitLiesFlatInsideTheUnitCircle) {
  Engine::Random random(17);
  // Without this, a generator that returned the centre every time would pass the checks in the
  // loop.
  bool farFromCentre = false;
  for (int i = 0; i < 1000; ++i) {
    glm::vec3 p = Vector3Utility::GetRandomXZUnit(random);
    ASSERT_EQ(p.y, 0.0f);
    // The small allowance covers float rounding for points right on the circle.
    ASSERT_LE(p.x * p.x + p.z * p.z, 1.0f + 1e-6f);
    farFromCentre |= p.x * p.x + p.z * p.z > 0.8f;
  }
  EXPECT_TRUE(farFromCentre);
}

}  // namespace
}  // namespace Zephlark::Orlimo
