#pragma once
// The vertices of one unit mesh on the CPU: positions, outward normals, counter-clockwise triangles
// seen from outside, and the radius of the sphere around the origin that holds every vertex (what
// culling tests against).

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/primitive_mesh.h"

namespace Engine {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // three per triangle
  float boundingRadius = 0.0f;
  // Flat meshes share corners between faces: the LAST vertex of each triangle carries the face's
  // normal, and they are drawn with flat interpolation (GL's and GLES's provoking vertex). The
  // cube needs 8 vertices this way instead of 24, which is what a software rasteriser pays for.
  bool flat = false;
};

// Builds the mesh. Cube and plane are flat; the round meshes share normals along their curved
// sides and keep their caps flat with their own ring of vertices.
MeshData BuildMesh(PrimitiveMesh mesh);

}  // namespace Engine
