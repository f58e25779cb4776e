/*
 * Turns an outline into a ring of box colliders. UpdateBounds asks Outline for the points and
 * their centre and hands both to CreateColliders, which clears the walls of the previous run and
 * builds one per edge. The holder is kept in colliderParent, so running it again replaces the
 * walls instead of adding to them.
 */
#include "game/grid/boundary_collider_creater.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

namespace Zephlark::Game {
namespace {

// Directions too short to have one count as zero.
glm::vec3 UnitOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  // Dividing by a length of zero would give NaN, which would spread into the wall's facing. A zero
  // vector simply adds nothing to it.
  return length < 1e-5f ? glm::vec3(0.0f) : v / length;
}

}  // namespace

int BoundaryColliderCreater::CirclePointCount(float cubicness) {
  // The clamp keeps the count between 4 and 100; a cubicness of 0.25 gives 4 + 96 * 0.25 = 28.
  const float t = std::clamp(cubicness, 0.0f, 1.0f);
  // Halves round to even, as the editor's rounding does.
  return static_cast<int>(std::nearbyint(4.0f + (100.0f - 4.0f) * t));
}

std::vector<glm::vec3> BoundaryColliderCreater::Outline(glm::vec3& centre) const {
  std::vector<glm::vec3> points;
  if (circular) {
    centre = transform().position();
    const int count = CirclePointCount(cubicness);
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const float degrees = std::fmod(360.0f / static_cast<float>(count) * static_cast<float>(i), 360.0f);
      const float a = glm::radians(degrees);
      // The circle lies flat at the centre's height, starts on +x and turns towards +z. Four
      // points of radius 5 around (1, 2, 3) begin with (6, 2, 3) and (1, 2, 8).
      points.emplace_back(centre.x + std::cos(a) * radius, centre.y, centre.z + std::sin(a) * radius);
    }
    return points;
  }
  centre = bounds.center;
  const glm::vec3 lo = bounds.min();
  const glm::vec3 hi = bounds.max();
  points = {{hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, hi.z}};
  return points;
}

void BoundaryColliderCreater::UpdateBounds() {
  glm::vec3 centre;
  std::vector<glm::vec3> points = Outline(centre);
  CreateColliders(centre, points);
}

void BoundaryColliderCreater::CreateColliders(const glm::vec3& centre, const std::vector<glm::vec3>& points) {
  Engine::World& w = world();
  Engine::Transform* parent = colliderParent.Get();
  if (parent) {
    // Copied first: destroying a child edits the list.
    std::vector<Engine::Transform*> children = parent->children();
    for (Engine::Transform* child : children) w.DestroyImmediate(&child->gameObject());
  } else {
    parent = &w.CreateGameObject("Word Colliders").transform();
    colliderParent = Engine::Handle<Engine::Transform>(parent);
  }
  const size_t count = points.size();
  for (size_t i = 0; i < count; ++i) {
    const glm::vec3& a = points[i];
    // The remainder closes the ring: with four points the last wall runs from point 3 back to
    // point 0.
    const glm::vec3& b = points[(i + 1) % count];
    Engine::GameObject& wall = w.CreateGameObject("Collider " + std::to_string(i));
    // A fifth wider than the edge, so neighbouring walls overlap at the corners. The box is
    // shifted by half its thickness along local z, which puts all of it on the outer side of the
    // wall's origin.
    wall.AddComponent<Engine::BoxCollider>(glm::vec3(1.2f * glm::length(b - a), wallLength, wallThickness),
                                           glm::vec3(0.0f, 0.0f, wallThickness / 2.0f));
    Engine::Transform& t = wall.transform();
    t.SetPosition((a + b) / 2.0f);
    const glm::vec3 facing = (UnitOrZero(a - centre) + UnitOrZero(b - centre)) / 2.0f;
    // The two directions cancel out when the centre lies in the middle of the edge. There is
    // nothing to look at then, and the wall keeps its rotation.
    if (glm::dot(facing, facing) > 0.0f) t.LookAt(t.position() + facing);
    t.SetParent(parent, true);
  }
}

}  // namespace Zephlark::Game
