/*
 * Checks the easing curves, their names and the two shape functions for punches and jumps. Loops
 * over the enum up to Count cover the rules shared by the curves, so a new curve is tested for
 * them without an edit here. Tables of parameters then pin single points of each formula, where a
 * swapped case or a wrong constant would show.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/tween/tween_shapes.h"

namespace Engine {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    Ease ease = static_cast<Ease>(i);
    // Names the curve in a failure message, which would otherwise show only the numbers.
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_FLOAT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(ease, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(ease, 1.5f), 1.0f);
    // NaN fails each ordered comparison, so this pins the way Evaluate turns it into 0 instead of
    // passing it on.
    EXPECT_FLOAT_EQ(Evaluate(ease, std::nanf("")), 0.0f);
  }
}

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from each curve's formula.
class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, MatchesTheCurve) {
  const EaseCase& c = GetParam();
  // The small tolerance allows for float rounding in sin, cos, exp2 and sqrt, and for expected
  // values written with seven digits.
  EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f) << EaseName(c.ease) << " at " << c.t;
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseValueTest, ::testing::Values(
    EaseCase{Ease::Linear, 0.25f, 0.25f},
    EaseCase{Ease::InSine, 0.5f, 0.2928932f},
    EaseCase{Ease::OutSine, 0.5f, 0.7071068f},
    EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
    EaseCase{Ease::InOutSine, 0.5f, 0.5f},
    EaseCase{Ease::InQuad, 0.5f, 0.25f},
    EaseCase{Ease::OutQuad, 0.5f, 0.75f},
    EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
    EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
    EaseCase{Ease::InCubic, 0.5f, 0.125f},
    EaseCase{Ease::OutCubic, 0.5f, 0.875f},
    EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
    EaseCase{Ease::InOutCubic, 0.75f, 0.9375f},
    EaseCase{Ease::InQuart, 0.5f, 0.0625f},
    EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
    EaseCase{Ease::InOutQuart, 0.25f, 0.03125f},
    EaseCase{Ease::InQuint, 0.5f, 0.03125f},
    EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
    EaseCase{Ease::InOutQuint, 0.25f, 0.015625f},
    EaseCase{Ease::InExpo, 0.5f, 0.03125f},
    EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
    EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
    EaseCase{Ease::InCirc, 0.5f, 0.1339746f},
    EaseCase{Ease::OutCirc, 0.5f, 0.8660254f},
    EaseCase{Ease::InOutCirc, 0.25f, 0.0669873f},
    EaseCase{Ease::InElastic, 0.5f, -0.015625f},
    EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
    EaseCase{Ease::InOutElastic, 0.25f, 0.0119694f},
    EaseCase{Ease::InOutElastic, 0.5f, 0.5f},
    EaseCase{Ease::InOutElastic, 0.75f, 0.9880306f},
    EaseCase{Ease::InBack, 0.5f, -0.0876975f},
    EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
    EaseCase{Ease::InOutBack, 0.25f, -0.0996818f},
    EaseCase{Ease::InOutBack, 0.75f, 1.0996818f},
    EaseCase{Ease::InBounce, 0.5f, 0.234375f},
    EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
    EaseCase{Ease::OutBounce, 0.2f, 0.3025f},
    EaseCase{Ease::OutBounce, 0.9f, 0.988125f},
    EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f},
    EaseCase{Ease::InOutBounce, 0.75f, 0.8828125f}));

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    Ease ease = static_cast<Ease>(i);
    // ASSERT stops at the first curve whose name does not lead back to it, as one misplaced name
    // would shift those after it.
    ASSERT_EQ(ParseEase(EaseName(ease)), ease);
  }
  EXPECT_EQ(ParseEase("OutQuad"), Ease::OutQuad);
  // Names are case-sensitive, so a content file must spell them exactly.
  EXPECT_EQ(ParseEase("outquad"), std::nullopt);
  EXPECT_EQ(ParseEase(""), std::nullopt);
}

// One sample of the punch wave: t is the progress, and expected is the signed fraction of the full
// punch.
struct ShapeCase {
  float t;
  int vibrato;
  float elasticity;
  float expected;
};

class PunchWaveTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PunchWaveTest, SwingsOutBackAndSettles) {
  const ShapeCase& c = GetParam();
  EXPECT_NEAR(PunchWave(c.t, c.vibrato, c.elasticity), c.expected, 1e-6f)
      << "t " << c.t << " vibrato " << c.vibrato << " elasticity " << c.elasticity;
}

// The peaks fit 2 * vibrato swings that shrink in equal steps: vibrato 2 gives 1, -0.75 and 0.5 at
// t = 0.125, 0.375 and 0.625. Elasticity scales just the backward swings, so -0.5 * 0.4 = -0.2.
INSTANTIATE_TEST_SUITE_P(Shapes, PunchWaveTest, ::testing::Values(
    ShapeCase{0.0f, 1, 1.0f, 0.0f},
    ShapeCase{0.25f, 1, 1.0f, 1.0f},     // full punch a quarter in
    ShapeCase{0.5f, 1, 1.0f, 0.0f},
    ShapeCase{0.75f, 1, 1.0f, -0.5f},    // back past the start, half as far
    ShapeCase{0.75f, 1, 0.0f, 0.0f},     // no elasticity: never past the start
    ShapeCase{0.75f, 1, 0.4f, -0.2f},
    ShapeCase{1.0f, 1, 1.0f, 0.0f},      // ends where it started
    ShapeCase{0.125f, 2, 1.0f, 1.0f},
    ShapeCase{0.375f, 2, 1.0f, -0.75f},
    ShapeCase{0.625f, 2, 1.0f, 0.5f},
    ShapeCase{0.25f, 0, 1.0f, 1.0f}));   // vibrato below 1 swings once

TEST(JumpArcTest, HopsLandAtEveryJumpAndPeakBetween) {
  EXPECT_FLOAT_EQ(JumpArc(0.0f, 1), 0.0f);
  EXPECT_FLOAT_EQ(JumpArc(0.5f, 1), 1.0f);
  // Each hop fits the parabola 4u(1 - u): a quarter of the way gives 4 * 0.25 * 0.75 = 0.75.
  EXPECT_FLOAT_EQ(JumpArc(0.25f, 1), 0.75f);
  EXPECT_FLOAT_EQ(JumpArc(1.0f, 1), 0.0f);
  EXPECT_FLOAT_EQ(JumpArc(0.25f, 2), 1.0f);
  // Compared with an absolute tolerance, because the relative one of EXPECT_FLOAT_EQ shrinks to
  // almost nothing around 0. With two jumps, t = 0.5 is the landing between them.
  EXPECT_NEAR(JumpArc(0.5f, 2), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(JumpArc(0.75f, 2), 1.0f);
}

}  // namespace
}  // namespace Engine
