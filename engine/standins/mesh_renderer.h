#pragma once
// A renderer of one of the built-in meshes. Sizes in the object's own space: cube, sphere and quad
// 1 across, cylinder and capsule 1 across and 2 tall (along y), plane 10 x 10 flat in x-z; all
// centred on the object. The quad faces -z. The sack (a bag tied at +y) is 1 x 1 x 1 like the
// cube; the coin a disc 1 across and 0.2 thick along y; the pebble a ball 1 across of few faces,
// for pieces drawn by the hundred.

#include "engine/standins/renderer.h"

namespace Engine {

enum class MeshKind { Cube, Sphere, Cylinder, Plane, Capsule, Quad, Sack, Coin, Pebble };

const char* ToString(MeshKind kind);

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MeshKind kind, std::shared_ptr<Material> sharedMaterial = nullptr) : mesh(kind) {
    SetSharedMaterial(std::move(sharedMaterial));
  }

  MeshKind mesh = MeshKind::Cube;

  Bounds localBounds() const override;
};

}  // namespace Engine
