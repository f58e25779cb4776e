/*
 * Answers layer name questions from the current world's PhysicsLayers, or from the built-in names
 * when there is no world; GetMask builds on NameToLayer.
 */
#include "engine/physics/layer_mask.h"

#include "engine/core/world.h"
#include "engine/physics/physics_layers.h"

namespace Engine {

int LayerMask::NameToLayer(std::string_view name) {
  if (World* w = World::Current()) return w->Service<PhysicsLayers>().NameToLayer(name);
  // No world: only the built-in names are known.
  for (int layer = 0; layer < LayerCount; ++layer) {
    // Unnamed layers have an empty default name, so without the first test an empty name would
    // match layer 3.
    if (!name.empty() && PhysicsLayers::DefaultName(layer) == name) return layer;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (World* w = World::Current()) return w->Service<PhysicsLayers>().LayerToName(layer);
  return std::string(PhysicsLayers::DefaultName(layer));
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer >= 0) {
      // "Default" and "Water" are layers 0 and 4, giving 0b10001.
      mask.value |= 1u << layer;
    } else if (World* w = World::Current()) {
      w->log().Warning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'");
    }
  }
  return mask;
}

}  // namespace Engine
