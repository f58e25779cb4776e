/*
 * Checks the wall builder in three steps: how many points a circle gets, where they lie, and what
 * walls UpdateBounds makes from an outline. The last test runs the builder twice on one component,
 * first as a box and then as a circle, to show that a new run replaces the old walls under the
 * same holder.
 */
#include "game/grid/boundary_collider_creater.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

namespace Zephlark::Game {
namespace {

// Compares by the distance between the two points, so small rounding errors from sines, cosines
// and square roots do not fail a test.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
  EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                                << ", " << b.y << ", " << b.z << ")";
}

TEST(BoundaryColliderCreaterTest, TheCircleHasFourToAHundredPointsAsItGetsLessCubic) {
  const struct {
    float cubicness;
    int points;
  } cases[] = {{0.0f, 4}, {0.5f, 52}, {1.0f, 100}, {-3.0f, 4}, {7.0f, 100}, {0.25f, 28}};
  for (const auto& c : cases) EXPECT_EQ(BoundaryColliderCreater::CirclePointCount(c.cubicness), c.points) << c.cubicness;
}

TEST(BoundaryColliderCreaterTest, ACircleOutlineRunsAroundTheComponentsPosition) {
  Engine::World world;
  Engine::GameObject& go = world.CreateGameObject("Arena");
  go.transform().SetPosition({1.0f, 2.0f, 3.0f});
  auto& creater = go.AddComponent<BoundaryColliderCreater>();
  creater.circular = true;
  creater.radius = 5.0f;
  creater.cubicness = 0.0f;
  glm::vec3 centre;
  auto points = creater.Outline(centre);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(centre, glm::vec3(1, 2, 3));
  // A square turned 45 degrees from the axes: its corners lie on them.
  ExpectNear(points[0], {6, 2, 3}, "0");
  ExpectNear(points[1], {1, 2, 8}, "1");
  ExpectNear(points[2], {-4, 2, 3}, "2");
  ExpectNear(points[3], {1, 2, -2}, "3");
}

TEST(BoundaryColliderCreaterTest, BoxWallsStandOnTheEdgesFacingOutUnderTheirParent) {
  Engine::World world;
  auto& creater = world.CreateGameObject("Arena").AddComponent<BoundaryColliderCreater>();
  // The second argument is the full size, so the corners lie 2, 1 and 3 away from the centre.
  creater.bounds = Engine::Bounds({0, 0, 0}, {4, 2, 6});
  creater.wallLength = 3.0f;
  creater.wallThickness = 0.5f;
  creater.UpdateBounds();

  Engine::Transform* parent = creater.colliderParent.Get();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->gameObject().name(), "Word Colliders");
  ASSERT_EQ(parent->childCount(), 4u);
  // Corners (2, 1, 3), (2, 1, -3), (-2, -1, -3), (-2, 1, 3); each wall at the middle of its edge.
  const glm::vec3 corners[] = {{2, 1, 3}, {2, 1, -3}, {-2, -1, -3}, {-2, 1, 3}};
  for (size_t i = 0; i < 4; ++i) {
    Engine::Transform& wall = *parent->GetChild(i);
    const glm::vec3 a = corners[i], b = corners[(i + 1) % 4];
    EXPECT_EQ(wall.gameObject().name(), "Collider " + std::to_string(i));
    ExpectNear(wall.position(), (a + b) / 2.0f, "middle");
    // The centre is the origin here, so each corner is its own direction from the centre. The
    // expected facing is the normalized sum of the two.
    const glm::vec3 facing = glm::normalize(glm::normalize(a) + glm::normalize(b));
    ExpectNear(wall.forward(), facing, "facing");
    auto* box = wall.gameObject().GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The first edge is 6 long, which makes a wall of 7.2 by 3 by 0.5.
    ExpectNear(box->size(), {1.2f * glm::length(b - a), 3.0f, 0.5f}, "size");
    // Half of the thickness of 0.5, along the wall's forward axis.
    ExpectNear(box->center(), {0, 0, 0.25f}, "centre");
  }

  // Run again: the old walls go at once, the new ones reuse the parent.
  creater.circular = true;
  creater.cubicness = 0.5f;
  creater.UpdateBounds();
  EXPECT_EQ(creater.colliderParent.Get(), parent);
  // 4 + 96 * 0.5 = 52 walls. If the four old ones were still waiting to be destroyed, the count
  // would be 56.
  EXPECT_EQ(parent->childCount(), 52u);
  EXPECT_EQ(parent->GetChild(51)->gameObject().name(), "Collider 51");
}

}  // namespace
}  // namespace Zephlark::Game
