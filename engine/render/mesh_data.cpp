#include "engine/render/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Engine {

const char* ToString(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Cube: return "Cube";
    case PrimitiveMesh::Sphere: return "Sphere";
    case PrimitiveMesh::Cylinder: return "Cylinder";
    case PrimitiveMesh::Plane: return "Plane";
    case PrimitiveMesh::Capsule: return "Capsule";
    case PrimitiveMesh::Sack: return "Sack";
    case PrimitiveMesh::Coin: return "Coin";
    case PrimitiveMesh::Pebble: return "Pebble";
    default: return "Unknown";
  }
}

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

uint16_t Add(MeshData& m, glm::vec3 p, glm::vec3 n) {
  m.vertices.push_back({p, n});
  return static_cast<uint16_t>(m.vertices.size() - 1);
}

void Triangle(MeshData& m, uint16_t a, uint16_t b, uint16_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A quad a-b-c-d counter-clockwise seen from the side `n` points to.
void Quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  uint16_t ia = Add(m, a, n), ib = Add(m, b, n), ic = Add(m, c, n), id = Add(m, d, n);
  Triangle(m, ia, ib, ic);
  Triangle(m, ia, ic, id);
}

// The 8 corners, corner i at ((i >> 2) & 1, (i >> 1) & 1, i & 1) - 0.5. Each face is lit by one
// of its own corners, a different one per face, so every triangle can end on its face's corner.
void BuildCube(MeshData& m) {
  struct Face {
    glm::vec3 normal;
    int corners[4];  // counter-clockwise seen from outside, the face's own corner first
  };
  const Face faces[6] = {
      {{1, 0, 0}, {4, 6, 7, 5}},   // +x
      {{-1, 0, 0}, {3, 2, 0, 1}},  // -x
      {{0, 1, 0}, {6, 2, 3, 7}},   // +y
      {{0, -1, 0}, {1, 0, 4, 5}},  // -y
      {{0, 0, 1}, {7, 3, 1, 5}},   // +z
      {{0, 0, -1}, {0, 2, 6, 4}},  // -z
  };
  glm::vec3 normals[8];
  for (glm::vec3& n : normals) n = {0, 1, 0};  // corners 2 and 5 light no face
  for (const Face& f : faces) normals[f.corners[0]] = f.normal;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 p(static_cast<float>((i >> 2) & 1), static_cast<float>((i >> 1) & 1), static_cast<float>(i & 1));
    Add(m, p - glm::vec3(0.5f), normals[i]);
  }
  for (const Face& f : faces) {
    const int* c = f.corners;
    Triangle(m, static_cast<uint16_t>(c[1]), static_cast<uint16_t>(c[2]), static_cast<uint16_t>(c[0]));
    Triangle(m, static_cast<uint16_t>(c[2]), static_cast<uint16_t>(c[3]), static_cast<uint16_t>(c[0]));
  }
  m.flat = true;
}

void BuildPlane(MeshData& m) {
  const float h = 0.5f;
  Quad(m, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}, {0, 1, 0});
  m.flat = true;
}

// A surface of revolution around y from a profile of (radius, y, normal radius, normal y) rings;
// consecutive rings are joined, so a ring repeated with a new normal makes a hard edge.
struct Ring {
  float radius, y, nr, ny;
};

void Revolve(MeshData& m, const std::vector<Ring>& rings, int segments) {
  const auto base = static_cast<uint16_t>(m.vertices.size());
  for (const Ring& r : rings) {
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
      float c = std::cos(a), sn = std::sin(a);
      Add(m, {r.radius * c, r.y, -r.radius * sn}, glm::normalize(glm::vec3(r.nr * c, r.ny, -r.nr * sn)));
    }
  }
  const int stride = segments + 1;
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    // Skip the zero-width strip between two copies of a ring (a hard edge) and degenerate ones.
    if (rings[i].radius == rings[i + 1].radius && rings[i].y == rings[i + 1].y) continue;
    for (int s = 0; s < segments; ++s) {
      auto a = static_cast<uint16_t>(base + i * stride + s);
      auto b = static_cast<uint16_t>(a + 1);
      auto c = static_cast<uint16_t>(a + stride);
      auto d = static_cast<uint16_t>(c + 1);
      // Rings run from the bottom up and the angle turns counter-clockwise seen from above.
      if (rings[i].radius > 0.0f) Triangle(m, a, b, d);
      if (rings[i + 1].radius > 0.0f) Triangle(m, a, d, c);
    }
  }
}

// Half a sphere's profile from the equator to a pole, `dir` +1 for the top, -1 for the bottom,
// its centre at height `centreY`.
void HemisphereRings(std::vector<Ring>& rings, float radius, float centreY, int stacks, float dir, bool poleFirst) {
  std::vector<Ring> half;
  for (int k = 0; k <= stacks; ++k) {
    float phi = 0.5f * Pi * static_cast<float>(k) / static_cast<float>(stacks);  // 0 at the equator
    float c = std::cos(phi), s = std::sin(phi);
    half.push_back({k == stacks ? 0.0f : radius * c, centreY + dir * radius * s, c, dir * s});
  }
  if (poleFirst) std::reverse(half.begin(), half.end());
  rings.insert(rings.end(), half.begin(), half.end());
}

void BuildSphere(MeshData& m) {
  std::vector<Ring> rings;
  HemisphereRings(rings, 0.5f, 0.0f, 8, -1.0f, true);
  rings.pop_back();  // the equator is shared
  HemisphereRings(rings, 0.5f, 0.0f, 8, 1.0f, false);
  Revolve(m, rings, 24);
}

void BuildCylinder(MeshData& m) {
  const float r = 0.5f, h = 0.5f;
  Revolve(m,
          {{0.0f, -h, 0, -1}, {r, -h, 0, -1},  // bottom cap
           {r, -h, 1, 0}, {r, h, 1, 0},        // side
           {r, h, 0, 1}, {0.0f, h, 0, 1}},     // top cap
          24);
}

void BuildCapsule(MeshData& m) {
  std::vector<Ring> rings;
  HemisphereRings(rings, 0.5f, -0.5f, 6, -1.0f, true);
  HemisphereRings(rings, 0.5f, 0.5f, 6, 1.0f, false);
  Revolve(m, rings, 24);
}

// The bag's outline from the bottom up as (radius, height): a flattened belly, a waist drawn in
// to the neck, a tied band, and a frilled top. Normals come from the outline's slope, so the
// belly reads round; the bottom and top close with flat caps.
void BuildSack(MeshData& m) {
  const glm::vec2 outline[] = {
      {0.30f, -0.50f}, {0.42f, -0.46f}, {0.49f, -0.36f}, {0.50f, -0.22f}, {0.48f, -0.06f}, {0.42f, 0.08f},
      {0.31f, 0.19f},  {0.19f, 0.26f},  {0.15f, 0.30f},  {0.20f, 0.31f},  {0.20f, 0.37f}, {0.14f, 0.38f},
      {0.17f, 0.43f},  {0.26f, 0.50f},
  };
  const int n = static_cast<int>(std::size(outline));
  std::vector<Ring> rings;
  rings.push_back({0.0f, outline[0].y, 0.0f, -1.0f});
  rings.push_back({outline[0].x, outline[0].y, 0.0f, -1.0f});
  for (int i = 0; i < n; ++i) {
    const glm::vec2 before = outline[std::max(i - 1, 0)], after = outline[std::min(i + 1, n - 1)];
    const glm::vec2 along = glm::normalize(after - before);
    rings.push_back({outline[i].x, outline[i].y, along.y, -along.x});
  }
  rings.push_back({outline[n - 1].x, outline[n - 1].y, 0.0f, 1.0f});
  rings.push_back({0.0f, outline[n - 1].y, 0.0f, 1.0f});
  Revolve(m, rings, 20);
}

void BuildCoin(MeshData& m) {
  const float r = 0.5f, h = 0.1f, bevel = 0.04f;
  const float d = std::sqrt(0.5f);
  Revolve(m,
          {{0.0f, -h, 0, -1}, {r - bevel, -h, 0, -1},                 // back face
           {r - bevel, -h, d, -d}, {r, -h + bevel, d, -d},          // lower bevel
           {r, -h + bevel, 1, 0}, {r, h - bevel, 1, 0},             // rim
           {r, h - bevel, d, d}, {r - bevel, h, d, d},              // upper bevel
           {r - bevel, h, 0, 1}, {0.0f, h, 0, 1}},                  // face
          24);
}

// An octahedron with every face cut in four and pushed out onto the sphere: 18 corners and 32
// triangles, lit smooth so it still reads round at the size of a ball's fraction piece.
void BuildPebble(MeshData& m) {
  const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // The eight faces, counter-clockwise seen from outside.
  const int faces[8][3] = {{2, 4, 0}, {2, 0, 5}, {2, 5, 1}, {2, 1, 4}, {3, 0, 4}, {3, 5, 0}, {3, 1, 5}, {3, 4, 1}};
  std::vector<glm::vec3> corners(axes, axes + 6);
  auto middle = [&](int a, int b) {
    const glm::vec3 p = glm::normalize(corners[a] + corners[b]);
    for (size_t i = 6; i < corners.size(); ++i) {
      if (glm::length(corners[i] - p) < 1e-5f) return static_cast<int>(i);
    }
    corners.push_back(p);
    return static_cast<int>(corners.size() - 1);
  };
  std::vector<int> triangles;
  for (const auto& f : faces) {
    const int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
    triangles.insert(triangles.end(), {f[0], ab, ca, ab, f[1], bc, ca, bc, f[2], ab, bc, ca});
  }
  for (const glm::vec3& c : corners) Add(m, c * 0.5f, c);
  for (size_t i = 0; i < triangles.size(); i += 3) {
    Triangle(m, static_cast<uint16_t>(triangles[i]), static_cast<uint16_t>(triangles[i + 1]),
             static_cast<uint16_t>(triangles[i + 2]));
  }
}

}  // namespace

MeshData BuildMesh(PrimitiveMesh mesh) {
  MeshData m;
  switch (mesh) {
    case PrimitiveMesh::Cube: BuildCube(m); break;
    case PrimitiveMesh::Sphere: BuildSphere(m); break;
    case PrimitiveMesh::Cylinder: BuildCylinder(m); break;
    case PrimitiveMesh::Plane: BuildPlane(m); break;
    case PrimitiveMesh::Capsule: BuildCapsule(m); break;
    case PrimitiveMesh::Sack: BuildSack(m); break;
    case PrimitiveMesh::Coin: BuildCoin(m); break;
    case PrimitiveMesh::Pebble: BuildPebble(m); break;
    default: break;
  }
  for (const MeshVertex& v : m.vertices) m.boundingRadius = std::max(m.boundingRadius, glm::length(v.position));
  return m;
}

}  // namespace Engine
