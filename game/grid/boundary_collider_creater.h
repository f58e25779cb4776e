#pragma once
// An authoring tool for invisible walls: from a box outline (four corners of `bounds`) or a
// circle outline (4 to 100 points, as `cubicness` goes from 0 to 1), builds one wall object per
// outline edge, each facing out from the outline's centre, under `colliderParent`. Run from the
// editor through UpdateBounds; nothing calls it during play.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/standins/bounds.h"

namespace Zephlark::Game {

class BoundaryColliderCreater final : public Engine::Behaviour {
 public:
  Engine::Handle<Engine::Transform> colliderParent;  // holder of the walls; made when empty
  float wallLength = 1.0f;                           // height of the walls
  float wallThickness = 0.1f;
  Engine::Bounds bounds;                             // the box outline (world space)
  bool circular = false;
  float radius = 1.0f;
  float cubicness = 0.0f;                            // 0 … 1: how many points the circle has

  BoundaryColliderCreater() { SetFrameMoments(Engine::FrameMoment::None); }

  // The outline and its centre, then CreateColliders.
  void UpdateBounds();
  // Rebuilds the walls: one per edge from points[i] to points[(i + 1) % N].
  void CreateColliders(const glm::vec3& centre, const std::vector<glm::vec3>& points);

  // The number of points of the circle outline for a cubicness (clamped to 0 … 1).
  static int CirclePointCount(float cubicness);
  // The outline's points for the current fields, and its centre in `centre`.
  std::vector<glm::vec3> Outline(glm::vec3& centre) const;
};

}  // namespace Zephlark::Game
