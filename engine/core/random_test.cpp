/*
 * Checks that the generator is repeatable, that its state survives the trip through JSON, and that
 * ranges and shapes respect their bounds. Fixed seeds make each run draw the same values, so a
 * failure repeats.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Random, SameSeedSameSequenceAndStateRoundTrips) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextUInt(), b.NextUInt());

  RandomState saved = a.GetState();
  std::string text = saved.ToJson();
  auto restored = RandomState::FromJson(text);
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(*restored, saved);

  // A different seed ensures that the matching draws come from the restored state.
  Random c(7);
  ASSERT_TRUE(c.SetState(*restored));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), c.Range(0, 1000));
}

TEST(Random, StateTextRejectsBadInput) {
  const char* bad[] = {
      "", "not json", "[]", R"({"s0":1,"s1":2,"s2":3})", R"({"s0":1,"s1":2,"s2":3,"s3":"x"})",
      R"({"s0":1,"s1":2,"s2":3,"s3":99999999999})", R"({"s0":0,"s1":0,"s2":0,"s3":0})",
  };
  for (const char* text : bad) EXPECT_FALSE(RandomState::FromJson(text).has_value()) << text;
  // -1 is within the signed 32-bit range and is stored as 4294967295.
  EXPECT_TRUE(RandomState::FromJson(R"({"s0":-1,"s1":2,"s2":3,"s3":4})").has_value());
}

TEST(Random, RangesStayInBounds) {
  Random r(1);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 10000; ++i) {
    int v = r.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    sawMin |= v == -3;
    sawMaxMinusOne |= v == 3;
    float f = r.Range(2.0f, 5.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 5.0f);
    glm::vec2 c = r.InsideUnitCircle();
    // The margin allows for float rounding at the rim.
    ASSERT_LE(c.x * c.x + c.y * c.y, 1.0001f);
    glm::vec3 s = r.OnUnitSphere();
    ASSERT_NEAR(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f, 1e-4f);
  }
  // With seven possible values, 10000 draws should hit both ends.
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

}  // namespace
}  // namespace Engine
