/*
 * Checks the box and sphere queries on poses whose answers can be worked out by hand. Box pairs
 * run as a table through one parameterized test, while the sphere and ray tests build their shapes
 * in place. Several cases sit just either side of the exact boundary, so a margin added to a shape
 * or a skipped separating axis shows up as a wrong answer.
 */
#include "engine/physics/shape_queries.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace Engine {
namespace {

// glm::quat takes w first, so the default rotation is the identity and the box stays aligned with
// the world axes.
OrientedBox Box(const glm::vec3& center, const glm::vec3& half, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
  return {center, glm::mat3_cast(rotation), half};
}

glm::quat Turn(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

struct BoxCase {
  const char* name;
  OrientedBox a, b;
  bool overlap;
};

class BoxPairs : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxPairs, OverlapExactly) {
  EXPECT_EQ(BoxesOverlap(GetParam().a, GetParam().b), GetParam().overlap);
  // The answer must not depend on which box comes first, so each case also runs swapped.
  EXPECT_EQ(BoxesOverlap(GetParam().b, GetParam().a), GetParam().overlap);
}

// A box of half extent 1 turned 45 degrees reaches sqrt(2), about 1.414, so two crossed edges meet
// at a centre distance of 2.828; those cases stand 0.01 either side of it. In the turned-corner
// cases the reach is 1.414 + 0.5 = 1.914, so 1.9 overlaps and 1.95 does not.
const float kRoot2 = std::sqrt(2.0f);

// Two unit boxes turned so their edges cross at right angles, one above the other: only the axis
// across both edges (the cross product of their directions) can separate them.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxPairs,
    ::testing::Values(BoxCase{"ApartAlongAFace", Box({0, 0, 0}, glm::vec3(1)), Box({2.01f, 0, 0}, glm::vec3(1)), false},
                      BoxCase{"FacesTouching", Box({0, 0, 0}, glm::vec3(1)), Box({2.0f, 0, 0}, glm::vec3(1)), true},
                      BoxCase{"OneInsideTheOther", Box({0, 0, 0}, glm::vec3(3)), Box({0.5f, 0, 0}, glm::vec3(0.5f)),
                              true},
                      BoxCase{"CrossedEdgesApart", Box({0, 0, 0}, glm::vec3(1), Turn(45, {1, 0, 0})),
                              Box({0, 2 * kRoot2 + 0.01f, 0}, glm::vec3(1), Turn(45, {0, 0, 1})), false},
                      BoxCase{"CrossedEdgesMeeting", Box({0, 0, 0}, glm::vec3(1), Turn(45, {1, 0, 0})),
                              Box({0, 2 * kRoot2 - 0.01f, 0}, glm::vec3(1), Turn(45, {0, 0, 1})), true},
                      BoxCase{"TurnedCornerReaching", Box({0, 0, 0}, glm::vec3(1), Turn(45, {0, 1, 0})),
                              Box({1.9f, 0, 0}, glm::vec3(0.5f)), true},
                      BoxCase{"TurnedCornerShort", Box({0, 0, 0}, glm::vec3(1), Turn(45, {0, 1, 0})),
                              Box({1.95f, 0, 0}, glm::vec3(0.5f)), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeQueries, BoxAgainstSphereUsesTheClosestPointOfTheBox) {
  const OrientedBox box = Box({0, 0, 0}, glm::vec3(1));
  EXPECT_FALSE(BoxOverlapsSphere(box, {1.7f, 1.7f, 0}, 0.98f));  // 0.99 from the corner
  EXPECT_TRUE(BoxOverlapsSphere(box, {1.7f, 1.7f, 0}, 1.0f));
  // A centre inside the box is its own closest point, at distance 0, so a small radius is enough.
  EXPECT_TRUE(BoxOverlapsSphere(box, {0, 0, 0}, 0.1f));
  EXPECT_TRUE(SpheresOverlap({0, 0, 0}, 1, {2, 0, 0}, 1));
  EXPECT_FALSE(SpheresOverlap({0, 0, 0}, 1, {2.01f, 0, 0}, 1));
}

TEST(ShapeQueries, RaysEnterTurnedBoxesThroughTheRightFace) {
  const OrientedBox box = Box({0, 0, 10}, {1, 2, 3}, Turn(90, {0, 1, 0}));  // now 6 wide in x, 2 deep in z
  float t;
  glm::vec3 n;
  ASSERT_TRUE(RayIntersectsBox({0, 0, 0}, {0, 0, 1}, 100, box, t, n));
  // The quarter turn leaves a half depth of 1 in z, so the near face is at 10 - 1 = 9.
  EXPECT_NEAR(t, 9.0f, 1e-5f);
  EXPECT_NEAR(n.z, -1.0f, 1e-5f);
  ASSERT_TRUE(RayIntersectsBox({-10, 0, 10}, {1, 0, 0}, 100, box, t, n));
  EXPECT_NEAR(t, 7.0f, 1e-5f);
  EXPECT_NEAR(n.x, -1.0f, 1e-5f);
  EXPECT_FALSE(RayIntersectsBox({0, 0, 0}, {0, 0, 1}, 8.9f, box, t, n));
  EXPECT_FALSE(RayIntersectsBox({0, 2.1f, 0}, {0, 0, 1}, 100, box, t, n));  // passes above, parallel
  EXPECT_FALSE(RayIntersectsBox({0, 0, 20}, {0, 0, 1}, 100, box, t, n));    // behind
  EXPECT_FALSE(RayIntersectsBox({0, 0, 10}, {0, 0, 1}, 100, box, t, n));    // from inside
}

TEST(ShapeQueries, RaysAgainstSpheres) {
  float t;
  glm::vec3 n;
  ASSERT_TRUE(RayIntersectsSphere({0, 0, 0}, {1, 0, 0}, 100, {5, 0.6f, 0}, 1.0f, t, n));
  // The ray passes 0.6 below the centre, so half the chord is sqrt(1 - 0.36) = 0.8. The entry
  // point is (4.2, 0, 0) and the normal there is (-0.8, -0.6, 0).
  EXPECT_NEAR(t, 5.0f - 0.8f, 1e-5f);
  EXPECT_NEAR(n.y, -0.6f, 1e-5f);
  EXPECT_FALSE(RayIntersectsSphere({0, 0, 0}, {1, 0, 0}, 100, {5, 1.01f, 0}, 1.0f, t, n));
  EXPECT_FALSE(RayIntersectsSphere({0, 0, 0}, {-1, 0, 0}, 100, {5, 0, 0}, 1.0f, t, n));
  EXPECT_FALSE(RayIntersectsSphere({5, 0, 0}, {1, 0, 0}, 100, {5, 0, 0}, 1.0f, t, n));
}

}  // namespace
}  // namespace Engine
