#pragma once
// The unit meshes the renderer draws, each centred on the origin:
//   Cube      1 x 1 x 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 1 along y
//   Plane     1 x 1 in x-z, facing +y (a quad; scale it to make floors and boards)
//   Capsule   diameter 1, height 2 along y (a cylinder of height 1 with two half spheres)
//   Sack      a round-bellied bag tied at the top, 1 x 1 x 1 (its neck and tie at +y)
//   Coin      a disc of diameter 1 and thickness 0.2 along y, its rim bevelled
//   Pebble    diameter 1, a round piece of few faces (32 triangles) for things drawn by the hundred

#include <cstddef>

namespace Engine {

enum class PrimitiveMesh { Cube, Sphere, Cylinder, Plane, Capsule, Sack, Coin, Pebble, Count };

inline constexpr size_t PrimitiveMeshCount = static_cast<size_t>(PrimitiveMesh::Count);

const char* ToString(PrimitiveMesh mesh);

}  // namespace Engine
