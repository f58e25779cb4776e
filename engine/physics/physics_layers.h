#pragma once
// The world's layer settings: the names of the 32 layers and the layer collision matrix (which
// layers touch which). Built-in names: "Default" = 0, "TransparentFX" = 1, "Ignore Raycast" = 2,
// "Water" = 4, "UI" = 5; the game names its own layers at start-up. Every pair collides unless told.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"

namespace Engine {

class PhysicsLayers final : public WorldService {
 public:
  explicit PhysicsLayers(World& world);

  // Empty for an unnamed or out-of-range layer.
  const std::string& LayerToName(int layer) const;
  // -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // Names a layer. Built-in layers keep their names; an empty name clears a user layer. A name that
  // another layer already has, a built-in layer or a layer outside 0..31 is refused with a warning.
  bool SetLayerName(int layer, std::string name);
  static bool IsBuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }
  // The name a layer has in a fresh world.
  static std::string_view DefaultName(int layer);

  // The collision matrix, symmetric: ignoring (a, b) also ignores (b, a).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // Layers that objects on `layer` touch; 0 for an invalid layer.
  uint32_t CollisionMask(int layer) const { return layer >= 0 && layer < LayerCount ? _matrix[layer] : 0; }
  // Grows on every change of the matrix, so the physics world knows to refilter its pairs.
  uint64_t matrixVersion() const { return _matrixVersion; }

 private:
  World& _world;
  std::array<std::string, LayerCount> _names;
  std::array<uint32_t, LayerCount> _matrix;
  uint64_t _matrixVersion = 0;
};

}  // namespace Engine
