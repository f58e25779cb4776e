#pragma once
// Draws a DrawList: instanced unit meshes batched by mesh (one draw call per mesh), culled by
// bounding sphere against the camera, lit by one directional light plus ambient, then the text
// labels into Dear ImGui's background layer when a UI frame is open. Needs the window's GL context
// current for its whole life.

#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/shader_program.h"

struct ImFont;

namespace Engine {

class Log;

struct RenderStats {
  size_t submitted = 0;  // instances in the list
  size_t drawn = 0;      // instances that passed culling
  size_t drawCalls = 0;
  size_t labelsSubmitted = 0;
  size_t labelsDrawn = 0;  // on screen, in front of the camera, with a UI frame open
};

class Renderer {
 public:
  // Builds the shaders and the unit meshes; nullptr (with an error in the log) when GL refuses.
  static std::unique_ptr<Renderer> Create(Log& log);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears to the camera's sky and draws the list into the current framebuffer of `viewport`
  // pixels. Labels need an open UI frame (UiDrawer::BeginFrame) and are skipped otherwise.
  RenderStats Draw(const DrawList& list, glm::ivec2 viewport);
  const RenderStats& LastStats() const { return _stats; }

  // The font labels use (the UI drawer's bold font); ImGui's current font when none is set.
  void SetLabelFont(ImFont* font) { _labelFont = font; }

 private:
  // What one instance sends to the GPU: the top three rows of its model matrix and its colour.
  struct GpuInstance {
    glm::vec4 row0, row1, row2, color;
  };
  struct GpuMesh {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
    int indexCount = 0;
    size_t instanceCapacity = 0;
    float boundingRadius = 0.0f;
    bool flat = false;
  };

  Renderer() = default;
  bool Init(Log& log);
  void DrawLabels(const DrawList& list, glm::ivec2 viewport);

  // One program per kind of shading: flat meshes take their colour from each triangle's last
  // vertex, round ones blend it.
  struct Program {
    ShaderProgram shader;
    int viewProjection = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1, ambient = -1, fog = -1,
        fogColor = -1;
  };
  std::array<Program, 2> _programs;  // smooth, flat
  std::array<GpuMesh, PrimitiveMeshCount> _meshes{};
  std::vector<GpuInstance> _staging;  // the visible instances of one mesh, reused every frame
  RenderStats _stats;
  ImFont* _labelFont = nullptr;
};

}  // namespace Engine
