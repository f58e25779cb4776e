#pragma once
// Everything one frame draws: the camera, the light, mesh instances batched by mesh, and text
// labels at points in the world. Filled by the game's adapter each frame, then handed to the
// Renderer. Clear() keeps the capacity, so a steady scene adds instances without allocating.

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

// One directional light (the sun) plus a flat ambient term; colours are multiplied into the
// instance colour, so ambient + light near 1 keeps authored colours bright.
struct RenderLight {
  glm::vec3 direction{-0.35f, -1.0f, -0.55f};  // the way the light travels
  glm::vec3 color{0.55f, 0.55f, 0.52f};
  glm::vec3 ambient{0.52f, 0.54f, 0.58f};
};

struct DrawInstance {
  glm::mat4 model;  // unit mesh to world (translation, rotation, scale)
  glm::vec4 color;  // rgb 0..1; alpha is kept for later use and ignored now
};

// A number or short word drawn over the scene at a world position, centred on it.
struct DrawLabel {
  static constexpr size_t MaxText = 31;
  glm::vec3 position{0.0f};
  glm::vec4 color{1.0f};
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.85f};  // alpha 0: no outline
  float pixelHeight = 56.0f;  // used when worldHeight is 0
  float worldHeight = 0.0f;   // > 0: the text is this tall in world units and shrinks with distance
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
