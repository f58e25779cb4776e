#pragma once
// Layers and layer masks. Every game object sits on one of 32 layers (GameObject::layer()); a mask
// has one bit per layer and says which layers a ray cast, an overlap test or a designer's field
// (`unbreakableGroundMask`) cares about. Layer names live in the current world's PhysicsLayers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

inline constexpr int LayerCount = 32;

struct LayerMask {
  uint32_t value = 0;

  // Every layer, and every layer but "Ignore Raycast" (what ray casts use unless told otherwise).
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
  static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);

  constexpr LayerMask() = default;
  // Implicit, so a mask reads like the plain bit field it is: `LayerMask m = 1u << 8;`.
  constexpr LayerMask(uint32_t bits) : value(bits) {}

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < LayerCount && (value >> layer) & 1u; }
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < LayerCount ? LayerMask(1u << layer) : LayerMask();
  }

  constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
  constexpr LayerMask operator&(LayerMask o) const { return {value & o.value}; }
  constexpr LayerMask operator~() const { return {~value}; }
  constexpr bool operator==(const LayerMask&) const = default;

  // The layer with that name in the current world, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer in the current world; empty for an unnamed or invalid layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers. An unknown name adds nothing and logs a warning.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static LayerMask GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

}  // namespace Engine
