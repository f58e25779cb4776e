/*
 * Exercises the transform helpers on a child whose parent is moved, turned and scaled, so that a
 * helper working in the wrong space gives visibly different numbers. Most tests run a table of
 * cases: put the child into a known state, call the helper through a function pointer or callable,
 * then compare what the transform reports with a value worked out independently. A separate test
 * at the end covers the image alpha helper.
 */
#include "framework/utility/transform_extensions.h"

#include <cmath>
#include <functional>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#define GLM_ENABLE_EXPERIMENTAL  // string_cast, for failure messages
#include <glm/gtx/string_cast.hpp>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "framework/utility/image_extensions.h"

namespace Zephlark::Orlimo {
namespace {

using namespace Extensions;

// Loose enough for the float rounding that builds up when world values pass through the parent's
// rotation and scale.
constexpr float Eps = 1e-4f;

// EXPECT rather than ASSERT, so a failure on one axis still lets the others report.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, Eps) << what << ": " << glm::to_string(actual);
  EXPECT_NEAR(actual.y, expected.y, Eps) << what << ": " << glm::to_string(actual);
  EXPECT_NEAR(actual.z, expected.z, Eps) << what << ": " << glm::to_string(actual);
}

// Same rotation (q and -q are the same turn).
void ExpectSameRotation(glm::quat actual, glm::quat expected, const char* what) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so its size
  // is 1 only for the same turn. Near 1 the cosine is flat: this tolerance accepts a difference of
  // up to about 1.6 degrees.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, Eps) << what;
}

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A child under a parent that is moved, turned a quarter about y and scaled by 2, so local and
// world values differ on every axis.
class TransformExtensionsTest : public ::testing::Test {
 protected:
  // The child's local position and rotation are set after it is attached, so they hold whatever
  // attaching does to them.
  TransformExtensionsTest() {
    parent.SetPosition({10, 20, 30});
    parent.SetRotation(AboutY(90));
    parent.SetLocalScale(glm::vec3(2));
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalRotation(AboutY(30));
  }
  // Must stay declared before the two references, whose initialisers use it: members are
  // initialised in declaration order.
  Engine::World world;
  Engine::Transform& parent = world.CreateGameObject("parent").transform();
  Engine::Transform& child = world.CreateGameObject("child").transform();
};

TEST_F(TransformExtensionsTest, SettingOneCoordinateLeavesTheOthersInTheSameSpace) {
  struct Case {
    const char* what;
    std::function<void(Engine::Transform&)> apply;
    bool world;
    // Index into glm::vec3: 0 is x, 1 is y, 2 is z.
    int axis;
  };
  const Case cases[] = {
      {"SetLocalPosX", [](Engine::Transform& t) { SetLocalPosX(t, -7); }, false, 0},
      {"SetLocalPosY", [](Engine::Transform& t) { SetLocalPosY(t, -7); }, false, 1},
      {"SetLocalPosZ", [](Engine::Transform& t) { SetLocalPosZ(t, -7); }, false, 2},
      {"SetWorldPosX", [](Engine::Transform& t) { SetWorldPosX(t, -7); }, true, 0},
      {"SetWorldPosY", [](Engine::Transform& t) { SetWorldPosY(t, -7); }, true, 1},
      {"SetWorldPosZ", [](Engine::Transform& t) { SetWorldPosZ(t, -7); }, true, 2},
  };
  for (const Case& c : cases) {
    // Undoes the previous case, so that each one starts from the same position.
    child.SetLocalPosition({1, 2, 3});
    // Read before the call and in the space under test; only one axis is then replaced, so a
    // helper that disturbs another axis fails.
    glm::vec3 expected = c.world ? child.position() : child.localPosition();
    expected[c.axis] = -7;
    c.apply(child);
    ExpectNear(c.world ? child.position() : child.localPosition(), expected, c.what);
  }
}

TEST_F(TransformExtensionsTest, MovingALocalCoordinateTowardsZeroNeverCrossesIt) {
  struct Case {
    void (*move)(Engine::Transform&, float);
    glm::vec3 start;
    float delta;
    glm::vec3 expected;
  };
  // The second and last rows have a delta larger than the distance left, -0.3 with 1 and 4 with
  // 10, and must land on 0. The other coordinates are nonzero, so a move on the wrong axis would
  // show.
  const Case cases[] = {
      {MoveLocalXTowardsZero, {3, 5, -5}, 1, {2, 5, -5}},
      {MoveLocalXTowardsZero, {-0.3f, 5, 5}, 1, {0, 5, 5}},
      {MoveLocalYTowardsZero, {5, -2, 5}, 0.5f, {5, -1.5f, 5}},
      {MoveLocalYTowardsZero, {5, 2, 5}, -1, {5, 2, 5}},  // a negative delta does nothing
      {MoveLocalZTowardsZero, {5, 5, 4}, 10, {5, 5, 0}},
  };
  for (const Case& c : cases) {
    child.SetLocalPosition(c.start);
    c.move(child, c.delta);
    ExpectNear(child.localPosition(), c.expected, glm::to_string(c.start).c_str());
  }
}

TEST_F(TransformExtensionsTest, LerpsMoveAClampedFractionAndReturnWhatTheySet) {
  // Pairs each lerp with the getter and setter of the same value, so one loop can serve all three.
  // The lambdas capture nothing, which lets them convert to plain function pointers.
  struct Kind {
    const char* what;
    glm::vec3 (*lerp)(Engine::Transform&, glm::vec3, float);
    glm::vec3 (*read)(const Engine::Transform&);
    void (*write)(Engine::Transform&, glm::vec3);
  };
  const Kind kinds[] = {
      {"LerpPosition", LerpPosition, [](const Engine::Transform& t) { return t.position(); },
       [](Engine::Transform& t, glm::vec3 v) { t.SetPosition(v); }},
      {"LerpLocalPosition", LerpLocalPosition, [](const Engine::Transform& t) { return t.localPosition(); },
       [](Engine::Transform& t, glm::vec3 v) { t.SetLocalPosition(v); }},
      {"LerpLocalScale", LerpLocalScale, [](const Engine::Transform& t) { return t.localScale(); },
       [](Engine::Transform& t, glm::vec3 v) { t.SetLocalScale(v); }},
  };
  // `t` is what the helper receives and `fraction` the share of the way it must cover; they differ
  // where the clamp or the not-a-number rule applies.
  const struct {
    float t;
    float fraction;
  } fractions[] = {{0.25f, 0.25f}, {-1, 0}, {2, 1}, {1, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  const glm::vec3 start{1, 2, 4}, target{5, -2, 8};
  for (const Kind& k : kinds) {
    for (const auto& f : fractions) {
      // The lerp starts from the current value, so the start has to be written again for each
      // fraction.
      k.write(child, start);
      const glm::vec3 returned = k.lerp(child, target, f.t);
      // For t = 0.25 this is (2, 1, 5): a quarter of the difference (4, -4, 4) added to (1, 2, 4).
      const glm::vec3 expected = start + f.fraction * (target - start);
      ExpectNear(k.read(child), expected, k.what);
      ExpectNear(returned, expected, k.what);
    }
  }
}

TEST_F(TransformExtensionsTest, SlerpsTurnAClampedFractionAlongTheShorterArc) {
  struct Case {
    const char* what;
    glm::quat (*slerp)(Engine::Transform&, glm::quat, float);
    bool world;
    float t;
    float expectedDegrees;
  };
  const Case cases[] = {
      {"world half way", SlerpRotation, true, 0.5f, 45},  {"world clamped", SlerpRotation, true, 3, 90},
      {"world below 0", SlerpRotation, true, -1, 0},       {"local half way", SlerpLocalRotation, false, 0.5f, 45},
      {"local quarter", SlerpLocalRotation, false, 0.25f, 22.5f},
  };
  for (const Case& c : cases) {
    // Start at identity in the case's space, aim at 90 degrees about y given as the negated
    // quaternion: the same turn, which a naive slerp would reach the long way round.
    if (c.world) child.SetRotation(AboutY(0)); else child.SetLocalRotation(AboutY(0));
    // The dot product of identity and this negated target is about -0.71. Without the flip, half
    // way would be 135 degrees in the other direction, half a turn away from the expected 45, so
    // the comparison below would fail.
    const glm::quat returned = c.slerp(child, -AboutY(90), c.t);
    const glm::quat actual = c.world ? child.rotation() : child.localRotation();
    ExpectSameRotation(actual, AboutY(c.expectedDegrees), c.what);
    // Tells a wrong return value apart from a wrong transform.
    ExpectSameRotation(returned, actual, c.what);
  }
}

// The three calls run in sequence on the same child, each starting from a nonzero pose left by the
// one before, so a reset that did nothing would be noticed.
TEST_F(TransformExtensionsTest, PoseAndResetsWorkInTheirOwnSpace) {
  const Pose pose{{-3, 4, 9}, AboutY(-45)};
  SetPose(child, pose);
  ExpectNear(child.position(), pose.position, "SetPose position");
  ExpectSameRotation(child.rotation(), pose.rotation, "SetPose rotation");

  ResetWorldPosRot(child);
  ExpectNear(child.position(), glm::vec3(0), "ResetWorldPosRot position");
  ExpectSameRotation(child.rotation(), glm::quat(1, 0, 0, 0), "ResetWorldPosRot rotation");
  // The world origin expressed in the parent's space; with this parent it is not zero, which
  // separates this reset from the local one.
  ExpectNear(child.localPosition(), parent.InverseTransformPoint(glm::vec3(0)), "the local pose compensates");

  ResetLocalPosRot(child);
  ExpectNear(child.localPosition(), glm::vec3(0), "ResetLocalPosRot position");
  ExpectSameRotation(child.localRotation(), glm::quat(1, 0, 0, 0), "ResetLocalPosRot rotation");
  ExpectNear(child.position(), parent.position(), "the child now sits on its parent");
  ExpectNear(child.localScale(), glm::vec3(1), "the scale is left alone");
}

TEST(ImageExtensions, SetColorAlphaKeepsTheTint) {
  Engine::World world;
  Engine::Image& image = world.CreateGameObject("icon").AddComponent<Engine::Image>();
  image.color = {0.2f, 0.4f, 0.6f, 1.0f};
  SetColorAlpha(image, 0.25f);
  // Exact equality is fine here because the components are stored and compared without arithmetic.
  EXPECT_EQ(image.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
}

}  // namespace
}  // namespace Zephlark::Orlimo
