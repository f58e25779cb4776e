/*
 * Checks Snapshot alone first, for comparison, hashing, interpolation and text, and then against
 * real transforms through both its own methods and SnapshotExtensions. The transform tests share a
 * fixture with a child under a moved, turned and scaled parent, so that mixing up world and local
 * values changes the result. Values that are merely copied are compared exactly, and values that
 * pass through parent or rotation arithmetic with a tolerance. The tween functions are not
 * exercised here.
 */
#include "framework/utility/snapshot.h"

#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/core/orlimo_exception.h"
#include "framework/utility/snapshot_extensions.h"

namespace Zephlark::Orlimo {
namespace {

// glm::quat takes w first, so this is w = 1 with no turn.
const glm::quat Identity{1, 0, 0, 0};
const glm::quat QuarterTurnY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

void ExpectVecNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}
// A quaternion and its negation are the same turn, so the sign of the dot product is dropped. The
// limit lets through differences of up to about half a degree.
void ExpectSameOrientation(glm::quat actual, glm::quat expected) {
  EXPECT_GT(std::abs(glm::dot(actual, expected)), 0.99999f);
}

TEST(Snapshot, ApproximateAndExactComparisonsDiffer) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Snapshot base({1, 2, 3}, QuarterTurnY, {1, 1, 1});
  struct Case {
    const char* what;
    Snapshot other;
    bool approx, exact;
  };
  // The limits are on squared distance: 1e-6 squared is 1e-12, below 1e-10, while 1e-4 squared is
  // 1e-8, above it. The negated turn has a dot product of -1. The half-degree turn gives cos(0.25
  // degrees), about 0.99999, which is still under 0.999999.
  const Case cases[] = {
      {"the same", base, true, true},
      {"position off by 1e-6", base.WithPosition({1, 2, 3.000001f}), true, false},
      {"position off by 1e-4", base.WithPosition({1, 2, 3.0001f}), false, false},
      {"scale off by 1e-6", base.WithScale({1.000001f, 1, 1}), true, false},
      {"the same turn written negated", base.WithRotation(-QuarterTurnY), false, false},
      {"a slightly different turn", base.WithRotation(glm::angleAxis(glm::radians(90.5f), glm::vec3(0, 1, 0))), false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(base == c.other, c.approx);
    EXPECT_EQ(base != c.other, !c.approx);
    EXPECT_EQ(base.ApproxEquals(c.other), c.approx);
    EXPECT_EQ(base.Equals(c.other), c.exact);
  }

  // An undefined rotation equals itself exactly, but never approximately; an undefined position
  // is not equal even exactly.
  const Snapshot nanRotation = base.WithRotation({nan, 0, 0, 0});
  EXPECT_TRUE(nanRotation.Equals(nanRotation));
  // The dot product is NaN, and NaN is not above any limit, so even comparing an object with
  // itself fails.
  EXPECT_FALSE(nanRotation == nanRotation);
  const Snapshot nanPosition = base.WithPosition({nan, 0, 0});
  EXPECT_FALSE(nanPosition.Equals(nanPosition));
}

TEST(Snapshot, HashFollowsExactEquality) {
  // The documented formula on the identity pose at the origin.
  EXPECT_EQ(Snapshot().GetHashCode(), -224395264);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 0 and -0 compare equal but have different bits, so a hash taken from the raw bits would break
  // the rule that equal snapshots have equal hashes. The NaN pair below checks the same for two
  // NaNs of opposite sign.
  const Snapshot zero({0, 0, 0}, Identity, {1, 1, 1});
  const Snapshot negativeZero({-0.0f, 0, -0.0f}, Identity, {1, 1, 1});
  ASSERT_TRUE(zero.Equals(negativeZero));
  EXPECT_EQ(zero.GetHashCode(), negativeZero.GetHashCode());
  const Snapshot nanA = zero.WithRotation({nan, 0, 0, 1});
  const Snapshot nanB = zero.WithRotation({-nan, 0, 0, 1});
  ASSERT_TRUE(nanA.Equals(nanB));
  EXPECT_EQ(nanA.GetHashCode(), nanB.GetHashCode());

  // Swapping parts between position and scale must not collide.
  EXPECT_NE(Snapshot({1, 2, 3}, Identity, {4, 5, 6}).GetHashCode(), Snapshot({4, 5, 6}, Identity, {1, 2, 3}).GetHashCode());
  // The order of components within one part must count as well.
  EXPECT_NE(Snapshot({1, 2, 3}, Identity, {1, 1, 1}).GetHashCode(), Snapshot({3, 2, 1}, Identity, {1, 1, 1}).GetHashCode());
}

TEST(Snapshot, LerpClampsAndInterpolatesEveryPart) {
  const Snapshot a({0, 0, 0}, Identity, {1, 1, 1});
  const Snapshot b({10, -4, 2}, QuarterTurnY, {3, 1, 5});

  // t is clamped to 1, and a + (b - a) * 1 has no rounding with these small whole numbers, so
  // exact comparison holds.
  const Snapshot beyond = Snapshot::Lerp(a, b, 2.0f);
  EXPECT_EQ(beyond.Position, b.Position);
  EXPECT_EQ(beyond.Scale, b.Scale);
  ExpectSameOrientation(beyond.Rotation, b.Rotation);

  const Snapshot before = a.LerpTowards(b, -1.0f);
  EXPECT_EQ(before.Position, a.Position);
  EXPECT_EQ(before.Scale, a.Scale);

  // Worked through: position y is 0 + (-4 - 0) * 0.5 = -2, and scale z is 1 + (5 - 1) * 0.5 = 3.
  // As a has no turn, the angle of the result is half of b's 90 degrees.
  const Snapshot half = a.LerpTowards(b, 0.5f);
  ExpectVecNear(half.Position, {5, -2, 1});
  ExpectVecNear(half.Scale, {2, 1, 3});
  EXPECT_NEAR(glm::degrees(glm::angle(half.Rotation)), 45.0f, 1e-3f);

  // The short way round: -QuarterTurnY is the same turn, so halfway is still 45 degrees.
  const Snapshot halfNegated = a.LerpTowards(b.WithRotation(-QuarterTurnY), 0.5f);
  ExpectSameOrientation(halfNegated.Rotation, half.Rotation);
}

// The rotation is printed with w last, unlike the constructor's order, so the identity ends in 1.
// The 1000 also shows that no thousands separator is written.
TEST(Snapshot, TextWritesEachPartWithTheFormat) {
  EXPECT_EQ(Snapshot().ToString(), "Snapshot[ P: (0.0, 0.0, 0.0) | R: (0.0, 0.0, 0.0, 1.0) | S: (1.0, 1.0, 1.0) ]");
  EXPECT_EQ(Snapshot({1.25f, -2, 1000}, Identity, {0.5f, 1, 2}).ToString("F2"),
            "Snapshot[ P: (1.25, -2.00, 1000.00) | R: (0.00, 0.00, 0.00, 1.00) | S: (0.50, 1.00, 2.00) ]");
}

// A child under a moved, turned and scaled parent, so world and local values all differ.
class SnapshotTransformTest : public ::testing::Test {
 protected:
  // Local values are written after the parent is set, so whatever parenting did to them is
  // overwritten. The child ends with a world rotation of half a turn, two quarter turns about y,
  // and a world scale of (1, 3, 1) * 2 = (2, 6, 2).
  SnapshotTransformTest() {
    parent.SetPosition({1, 2, 3});
    parent.SetRotation(QuarterTurnY);
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalRotation(QuarterTurnY);
    child.SetLocalScale({1, 3, 1});
  }
  // Must stay above the references, since members are initialised in order and the objects come
  // from this world.
  Engine::World world;
  Engine::Transform& parent = world.CreateGameObject("parent").transform();
  Engine::Transform& child = world.CreateGameObject("child").transform();
  Engine::Transform& other = world.CreateGameObject("other").transform();
};

TEST_F(SnapshotTransformTest, TakesEachPartInItsOwnSpace) {
  // This local hides the fixture's world for the rest of the test.
  const Snapshot world = SnapshotExtensions::TakeSnapshot(child, Space::World, Space::World, Space::World);
  ExpectVecNear(world.Position, child.position());
  ExpectVecNear(world.Position, {1, 2, 1});  // (1,0,0) turned a quarter about y and doubled
  ExpectSameOrientation(world.Rotation, child.rotation());
  ExpectVecNear(world.Scale, {2, 6, 2});

  // The defaults are local space and local scale. No parent arithmetic is involved, so the values
  // must match exactly.
  const Snapshot local = SnapshotExtensions::TakeSnapshot(child);
  EXPECT_EQ(local.Position, child.localPosition());
  EXPECT_EQ(local.Rotation, child.localRotation());
  EXPECT_EQ(local.Scale, child.localScale());

  const Snapshot mixed(child, Space::World, Space::Self, Space::World);
  ExpectVecNear(mixed.Position, {1, 2, 1});
  EXPECT_EQ(mixed.Rotation, child.localRotation());
  ExpectVecNear(mixed.Scale, {2, 6, 2});

  // The flag overrides the space for scale alone: position is still world, but scale is (1, 3, 1)
  // and not (2, 6, 2).
  const Snapshot worldWithLocalScale(child, Space::World, true);
  ExpectVecNear(worldWithLocalScale.Position, {1, 2, 1});
  EXPECT_EQ(worldWithLocalScale.Scale, child.localScale());
  const Snapshot worldWithWorldScale(child, Space::World, false);
  ExpectVecNear(worldWithWorldScale.Scale, {2, 6, 2});
}

TEST_F(SnapshotTransformTest, RefusesSpacesOutsideWorldAndSelf) {
  const Space bad = static_cast<Space>(2);
  struct Case {
    const char* param;
    Space position, rotation, scale;
  };
  // One bad space per row, so the name in the error can only come from that argument.
  const Case cases[] = {{"positionGetSpace", bad, Space::World, Space::World},
                        {"rotationGetSpace", Space::World, bad, Space::World},
                        {"scaleGetSpace", Space::World, Space::World, bad}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    try {
      Snapshot(child, c.position, c.rotation, c.scale);
      // Reached only when the constructor accepts the bad space. The try block is used instead of
      // EXPECT_THROW because the error's contents are checked too.
      ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), c.param);
      EXPECT_EQ(e.ActualValue(), "2");
    }
  }

  const glm::vec3 before = other.position();
  const Snapshot target({5, 5, 5}, QuarterTurnY, {2, 2, 2});
  // The position space is valid and position is written first, so an unchanged position shows that
  // both spaces are checked before any write.
  EXPECT_THROW(target.SetTransform(other, true, Space::World, true, bad, true), ArgumentOutOfRangeError);
  EXPECT_EQ(other.position(), before);  // nothing written by a refused call
  EXPECT_THROW(SnapshotExtensions::LerpPosition(other, target, 0.5f, bad), ArgumentOutOfRangeError);
}

TEST_F(SnapshotTransformTest, AppliesPartsInTheirSpaceAndScaleAlwaysLocally) {
  // A world pose copied between objects with different parents lands on the same world pose.
  const Snapshot childWorld(child, Space::World, true);
  other.SetParent(&parent, false);
  // Puts other away from child first, so that the match below can only come from the snapshot.
  other.SetLocalPosition({-7, 0, 4});
  SnapshotExtensions::SetFromSnapshot(other, childWorld, Space::World);
  ExpectVecNear(other.position(), child.position());
  ExpectSameOrientation(other.rotation(), child.rotation());
  EXPECT_EQ(other.localScale(), child.localScale());

  // In local space the same numbers are local.
  const Snapshot pose({0, 1, 0}, Identity, {4, 4, 4});
  pose.SetTransform(other, Space::Self);
  EXPECT_EQ(other.localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(other.localRotation(), Identity);
  EXPECT_EQ(other.localScale(), glm::vec3(4, 4, 4));

  // Only the selected parts change.
  const Snapshot elsewhere({9, 9, 9}, QuarterTurnY, {1, 1, 1});
  // The two flags that are off guard (9, 9, 9) and the scale of 1; only the local rotation is
  // written.
  elsewhere.SetTransform(other, false, Space::World, true, Space::Self, false);
  EXPECT_EQ(other.localPosition(), glm::vec3(0, 1, 0));
  ExpectSameOrientation(other.localRotation(), QuarterTurnY);
  EXPECT_EQ(other.localScale(), glm::vec3(4, 4, 4));
}

TEST_F(SnapshotTransformTest, StepsTowardsASnapshot) {
  const Snapshot target({10, 0, 0}, QuarterTurnY, {3, 3, 3});
  other.SetPosition({0, 0, 0});
  // Scale and rotation start from a new object's defaults, so halfway is 1 + (3 - 1) * 0.5 = 2 and
  // 45 degrees.
  SnapshotExtensions::Lerp(other, target, 0.5f, Space::World);
  ExpectVecNear(other.position(), {5, 0, 0});
  EXPECT_NEAR(glm::degrees(glm::angle(other.rotation())), 45.0f, 1e-3f);
  ExpectVecNear(other.localScale(), {2, 2, 2});

  // Clamped: a step beyond 1 lands exactly on the target.
  SnapshotExtensions::Lerp(other, target, 5.0f, true, Space::World, false, Space::World, true);
  // The step starts from the 5 reached above: 5 + (10 - 5) * 1 = 10.
  ExpectVecNear(other.position(), target.Position);
  EXPECT_NEAR(glm::degrees(glm::angle(other.rotation())), 45.0f, 1e-3f);  // rotation not selected
  ExpectVecNear(other.localScale(), target.Scale);

  // Local space under the turned parent.
  child.SetLocalPosition({0, 0, 0});
  // The default space is local, so the parent's turn and doubling don't enter: 0 + (2 - 0) * 0.25
  // = 0.5.
  SnapshotExtensions::LerpPosition(child, Snapshot({2, 0, 0}, Identity, {1, 1, 1}), 0.25f);
  ExpectVecNear(child.localPosition(), {0.5f, 0, 0});
}

}  // namespace
}  // namespace Zephlark::Orlimo
