/*
 * Holds one world's layer names and its collision matrix, one 32-bit row per layer. The
 * constructor starts from the built-in names with all pairs colliding. SetLayerName keeps names
 * unique, so NameToLayer can return its first match, and IgnoreLayerCollision writes both rows of
 * a pair, so a reader needs only one of them.
 */
#include "engine/physics/physics_layers.h"

namespace Engine {

namespace {
// LayerToName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kEmpty;
}

// The cases must match the layers listed in IsBuiltIn, which decides which names are locked.
std::string_view PhysicsLayers::DefaultName(int layer) {
  switch (layer) {
    case 0:
      return "Default";
    case 1:
      return "TransparentFX";
    case 2:
      return "Ignore Raycast";
    case 4:
      return "Water";
    case 5:
      return "UI";
    default:
      return {};
  }
}

PhysicsLayers::PhysicsLayers(World& world) : _world(world) {
  for (int layer = 0; layer < LayerCount; ++layer) _names[layer] = std::string(DefaultName(layer));
  _matrix.fill(LayerMask::AllLayers);
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
  return layer >= 0 && layer < LayerCount ? _names[layer] : kEmpty;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Unnamed layers store an empty string, which would otherwise match here.
  if (name.empty()) return -1;
  for (int layer = 0; layer < LayerCount; ++layer) {
    if (_names[layer] == name) return layer;
  }
  return -1;
}

bool PhysicsLayers::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= LayerCount) {
    _world.log().Warning("SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
    return false;
  }
  if (IsBuiltIn(layer)) {
    // Giving a built-in layer the name it already has succeeds without a warning.
    if (name == _names[layer]) return true;
    _world.log().Warning("SetLayerName: layer " + std::to_string(layer) + " is built in and keeps the name '" +
                         _names[layer] + "'");
    return false;
  }
  // An empty name yields -1 here, so several layers can be cleared without counting as duplicates.
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    _world.log().Warning("SetLayerName: the name '" + name + "' already belongs to layer " + std::to_string(existing));
    return false;
  }
  _names[layer] = std::move(name);
  return true;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount) {
    _world.log().Warning("IgnoreLayerCollision: layers must be within 0..31 (got " + std::to_string(a) + ", " +
                         std::to_string(b) + ")");
    return;
  }
  // Both rows are remembered so that the version grows only on a real change, and by one per call
  // even though two rows change.
  const uint32_t beforeA = _matrix[a], beforeB = _matrix[b];
  if (ignore) {
    // For the pair (3, 7) this clears bit 7 in row 3, and the next line clears bit 3 in row 7.
    _matrix[a] &= ~(1u << b);
    _matrix[b] &= ~(1u << a);
  } else {
    _matrix[a] |= 1u << b;
    _matrix[b] |= 1u << a;
  }
  if (_matrix[a] != beforeA || _matrix[b] != beforeB) ++_matrixVersion;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount) return false;
  return ((_matrix[a] >> b) & 1u) == 0;
}

}  // namespace Engine
