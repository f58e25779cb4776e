#pragma once
// Everything one frame draws: the camera, the light, mesh instances batched by mesh, and text
// labels at points in the world. Filled by the game's adapter each frame, then handed to the
// GlRenderer. Clear() keeps the capacity, so a steady scene adds instances without allocating.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/primitive_mesh.h"
#include "engine/render/render_camera.h"

namespace Engine {

// One directional light (the sun) with a shadow map, plus an ambient light that comes from the
// sky above and the ground below. Colours are sRGB like the authored ones; the shading adds them
// in linear light, so sky ambient + sun near 1 keeps authored colours bright in the sun.
struct RenderLight {
  glm::vec3 direction{-0.3f, -1.0f, 0.8f};  // the way the light travels: down the track, from behind the camera
  glm::vec3 color{0.86f, 0.83f, 0.76f};        // warm sun
  glm::vec3 ambient{0.56f, 0.62f, 0.72f};      // from the sky: cool
  glm::vec3 groundAmbient{0.50f, 0.46f, 0.42f};  // bounced off the ground: warm and dimmer
  // The shadow map covers a ball of this radius ahead of the camera; 0: no shadows.
  float shadowRadius = 10.0f;
  int shadowMapSize = 512;
  // How dark a shadow is: 1 leaves only the ambient light in it, 0 shows none.
  float shadowStrength = 0.7f;
  // Smaller things (a block of the grid, a shell's piece) cast no shadow: they would fill the
  // map's pass and hardly show.
  float minShadowCasterRadius = 0.2f;
};

struct DrawInstance {
  glm::mat4 model;  // unit mesh to world (translation, rotation, scale)
  glm::vec4 color;  // rgb 0..1 (sRGB); alpha below 1 makes the mesh glow by 1 - alpha
};

// A number or short word drawn over the scene at a world position, centred on it.
struct DrawLabel {
  static constexpr size_t MaxText = 31;
  glm::vec3 position{0.0f};
  glm::vec4 color{1.0f};
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.85f};  // alpha 0: no outline
  float pixelHeight = 56.0f;  // used when worldHeight is 0
  float worldHeight = 0.0f;   // > 0: the text is this tall in world units and shrinks with distance
  float minHeightShare = 0.0f;  // > 0: never shorter than this share of the screen's height ...
  float maxWorldWidth = 0.0f;   // > 0: ... nor wider than this many world units where it stands
  char text[MaxText + 1] = {};
  std::string_view Text() const { return text; }
};

class DrawList {
 public:
  RenderCamera camera;
  RenderLight light;

  // Forgets the frame's instances and labels; camera and light stay.
  void Clear();
  void Reserve(PrimitiveMesh mesh, size_t count) { _instances[Index(mesh)].reserve(count); }

  void Add(PrimitiveMesh mesh, const glm::mat4& model, const glm::vec4& color) {
    _instances[Index(mesh)].push_back({model, color});
  }
  // An axis-aligned instance: centre and size (the unit mesh scaled), no rotation.
  void AddBox(PrimitiveMesh mesh, glm::vec3 centre, glm::vec3 size, const glm::vec4& color);
  // Text longer than DrawLabel::MaxText bytes is cut there (at a UTF-8 character boundary). The
  // label returned can be adjusted until the next AddLabel.
  DrawLabel& AddLabel(glm::vec3 position, std::string_view text, const glm::vec4& color, float pixelHeight = 56.0f);

  std::span<const DrawInstance> Instances(PrimitiveMesh mesh) const { return _instances[Index(mesh)]; }
  std::span<const DrawLabel> Labels() const { return _labels; }
  size_t InstanceCount() const;

 private:
  static size_t Index(PrimitiveMesh mesh) { return static_cast<size_t>(mesh); }
  std::array<std::vector<DrawInstance>, PrimitiveMeshCount> _instances;
  std::vector<DrawLabel> _labels;
};

}  // namespace Engine
