/*
 * Gives each built-in mesh kind its name and its local bounds. Both switches list every kind and
 * have no default, so a new kind needs a case in each.
 */
#include "engine/standins/mesh_renderer.h"

namespace Engine {

const char* ToString(MeshKind kind) {
  switch (kind) {
    case MeshKind::Cube: return "Cube";
    case MeshKind::Sphere: return "Sphere";
    case MeshKind::Cylinder: return "Cylinder";
    case MeshKind::Plane: return "Plane";
    case MeshKind::Capsule: return "Capsule";
    case MeshKind::Quad: return "Quad";
    case MeshKind::Sack: return "Sack";
    case MeshKind::Coin: return "Coin";
    case MeshKind::Pebble: return "Pebble";
  }
  // Reached only by a value outside the enum.
  return "?";
}

// The second vector is the full size, not half of it: the coin's 0.2 is its whole thickness. Flat
// meshes have zero along one axis.
Bounds MeshRenderer::localBounds() const {
  switch (mesh) {
    case MeshKind::Cube:
    case MeshKind::Sack:
    case MeshKind::Pebble:
    case MeshKind::Sphere: return {glm::vec3(0.0f), glm::vec3(1.0f)};
    case MeshKind::Coin: return {glm::vec3(0.0f), glm::vec3(1.0f, 0.2f, 1.0f)};
    case MeshKind::Cylinder:
    case MeshKind::Capsule: return {glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 1.0f)};
    case MeshKind::Plane: return {glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 10.0f)};
    case MeshKind::Quad: return {glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 0.0f)};
  }
  return {};
}

}  // namespace Engine
