#include "engine/render/mesh_data.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

struct MeshCase {
  PrimitiveMesh mesh;
  glm::vec3 extent;      // full size along x, y, z
  float radius;          // bounding radius
  bool closed;
  float volume;          // of the ideal shape (the mesh's facets make it a little less); < 0: only positive
};

const MeshCase Cases[] = {
    {PrimitiveMesh::Cube, {1, 1, 1}, std::sqrt(3.0f) / 2, true, 1.0f},
    {PrimitiveMesh::Sphere, {1, 1, 1}, 0.5f, true, 4.0f / 3.0f * Pi * 0.125f},
    {PrimitiveMesh::Cylinder, {1, 1, 1}, std::sqrt(0.5f), true, Pi * 0.25f},
    {PrimitiveMesh::Plane, {1, 0, 1}, std::sqrt(0.5f), false, 0.0f},
    {PrimitiveMesh::Capsule, {1, 2, 1}, 1.0f, true, Pi * 0.25f + 4.0f / 3.0f * Pi * 0.125f},
    {PrimitiveMesh::Sack, {1, 1, 1}, std::sqrt(0.42f * 0.42f + 0.46f * 0.46f), true, -1.0f},  // at the belly's foot
    // A disc 0.2 thick less the ring its bevels cut off.
    // The octahedron cut once: its volume against the ball's is what its facets leave.
    {PrimitiveMesh::Pebble, {1, 1, 1}, 0.5f, true, -1.0f},
    {PrimitiveMesh::Coin, {1, 0.2f, 1}, std::sqrt(0.25f + 0.06f * 0.06f), true, Pi * 0.25f * 0.2f - 2.0f * Pi * 0.5f * 0.04f * 0.04f},
};

void PrintTo(const MeshCase& c, std::ostream* os) { *os << ToString(c.mesh); }

class MeshDataTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshDataTest, HasTheDocumentedSizeAndBound) {
  const MeshCase& c = GetParam();
  MeshData m = BuildMesh(c.mesh);
  ASSERT_FALSE(m.vertices.empty());
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_LE(glm::length(v.position), m.boundingRadius + 1e-5f);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis] - lo[axis], c.extent[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(hi[axis] + lo[axis], 0.0f, 1e-4f) << "centred on axis " << axis;
  }
  EXPECT_NEAR(m.boundingRadius, c.radius, 1e-4f);
}

// Back faces are culled, so a triangle wound the wrong way is a hole in the mesh.
TEST_P(MeshDataTest, TrianglesFaceOutwardsAlongTheirNormals) {
  const MeshCase& c = GetParam();
  MeshData m = BuildMesh(c.mesh);
  ASSERT_EQ(m.indices.size() % 3, 0u);
  float volume = 0.0f;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i], m.vertices.size());
    ASSERT_LT(m.indices[i + 1], m.vertices.size());
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& d = m.vertices[m.indices[i + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
    ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
    if (m.flat) {
      // Drawn with flat interpolation: the last vertex lights the whole triangle.
      EXPECT_NEAR(glm::dot(glm::normalize(face), d.normal), 1.0f, 1e-5f)
          << "triangle " << i / 3 << " is not lit by its own face's normal";
    } else {
      for (const MeshVertex* v : {&a, &b, &d}) {
        EXPECT_GT(glm::dot(face, v->normal), 0.0f) << "triangle " << i / 3 << " is wound against its normal";
      }
    }
    for (const MeshVertex* v : {&a, &b, &d}) EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
    volume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0f;
  }
  if (c.closed && c.volume < 0.0f) {
    EXPECT_GT(volume, 0.0f);
  } else if (c.closed) {
    // A closed, outward-wound surface encloses a positive volume; a missing cap or flipped strip
    // takes a visible bite out of it.
    EXPECT_GT(volume, c.volume * 0.95f);
    EXPECT_LE(volume, c.volume * 1.0001f);
  }
}

INSTANTIATE_TEST_SUITE_P(AllMeshes, MeshDataTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(ToString(info.param.mesh)); });

}  // namespace
}  // namespace Engine
