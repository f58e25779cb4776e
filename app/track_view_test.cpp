// Which lane the autoplayer heads for, from what lies ahead.

#include "app/track_view.h"

#include <gtest/gtest.h>

namespace Zephlark::App {
namespace {

// The range of lanes and the character's half width. A lane touches a thing when their centres are
// closer than the sum of both half widths, and the bounds below follow from that.
constexpr float Left = -2.3f, Right = 2.1f, Half = 0.3f;

TEST(BestLane, HeadsForWhatHelpsAndClearOfWhatHurts) {
  // Touched within 0.65 + 0.3 = 0.95 of -1.25, which gives the lanes from -2.2 to -0.3.
  const TrackThing goodDoor{-1.25f, 20.0f, 0.65f, TrackWorths::GoodDoor + 5.0f};
  const TrackThing badDoor{1.25f, 20.0f, 0.65f, TrackWorths::BadDoor};
  const TrackThing pickup{1.2f, 8.0f, 0.3f, TrackWorths::Pickup};
  // Blocks the lanes within 0.9 of -1.25, so the way round on the right begins at -0.35. At
  // distance 6 it weighs -100 / 1.6 = -62.5, against 15 / 3 = 5 for the good door at 20.
  const TrackThing nearObstacle{-1.25f, 6.0f, 0.6f, TrackWorths::Obstacle};
  const struct {
    const char* what;
    std::vector<TrackThing> ahead;
    float fromX;
    float low, high;  // where the lane must lie
  } cases[] = {
      {"into the good door, not the bad one beside it", {goodDoor, badDoor}, 1.5f, -2.2f, -0.3f},
      {"over a pickup", {pickup}, -1.0f, 0.6f, 1.8f},
      {"round an obstacle, on the nearer side", {nearObstacle}, -1.0f, -0.35f, -0.3f},
      {"a near obstacle outweighs a far door in its lane", {goodDoor, nearObstacle}, -1.25f, -0.35f, -0.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<float> lane = BestLane(c.ahead, c.fromX, 0.0f, Left, Right, Half);
    ASSERT_TRUE(lane.has_value());
    EXPECT_GE(*lane, c.low);
    EXPECT_LE(*lane, c.high);
  }
}

TEST(BestLane, StaysPutWhereItIsAlreadyRightAndHasNoOpinionOnNothing) {
  EXPECT_EQ(BestLane({}, 0.0f, 0.0f, Left, Right, Half), std::nullopt);
  EXPECT_EQ(BestLane({{0.0f, 10.0f, 0.5f, 0.0f}}, 0.0f, 0.0f, Left, Right, Half), std::nullopt) << "a door showing 0";
  // Every lane within 1.3 of the pickup scores the same, so the nearest to 0.42 wins. Lanes lie
  // 0.05 apart from -2.3, which makes that 0.4; the tolerance allows one step.
  const std::optional<float> lane = BestLane({{0.0f, 10.0f, 1.0f, TrackWorths::Pickup}}, 0.42f, 0.0f, Left, Right, Half);
  ASSERT_TRUE(lane.has_value());
  EXPECT_NEAR(*lane, 0.4f, 0.051f) << "already on a lane over the pickup";
}

}  // namespace
}  // namespace Zephlark::App
