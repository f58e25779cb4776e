#pragma once
// Draws a DrawList: instanced unit meshes batched by mesh (one draw call per mesh and pass), culled
// by bounding sphere against the camera; first into the sun's shadow map (only what lies within
// the light's shadow radius ahead of the camera), then lit by the sun, its shadows and a sky/ground
// ambient; the sky's gradient fills what is left; then the text labels into Dear ImGui's
// background layer when a UI frame is open. Needs the window's GL context
// current for its whole life. (Named GlRenderer: the standins' Engine::Renderer is the base of
// the scene's mesh renderers, and two classes of one name in one program break at link time.)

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
  size_t drawCalls = 0;     // of the lit pass
  size_t shadowCasters = 0;  // instances drawn into the shadow map
  size_t shadowDrawCalls = 0;
  int samples = 1;  // per pixel, as drawn
  size_t labelsSubmitted = 0;
  size_t labelsDrawn = 0;  // on screen, in front of the camera, with a UI frame open
};

class GlRenderer {
 public:
  // Builds the shaders and the unit meshes; nullptr (with an error in the log) when GL refuses.
  static std::unique_ptr<GlRenderer> Create(Log& log);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws the list with its sky into the window's framebuffer of `viewport` pixels. With
  // `samples` > 1 the scene goes through a multisampled framebuffer of that many samples per pixel
  // first (smooth edges), resolved into the window's; 0 or 1 draws straight into it. Labels need
  // an open UI frame (UiDrawer::BeginFrame) and are skipped otherwise.
  RenderStats Draw(const DrawList& list, glm::ivec2 viewport, int samples = 0);
  const RenderStats& LastStats() const { return _stats; }

  // The font labels use (the UI drawer's bold font); ImGui's current font when none is set.
  void SetLabelFont(ImFont* font) { _labelFont = font; }

 private:
  // What one instance sends to the GPU: the top three rows of its model matrix and its colour.
  struct GpuInstance {
    glm::vec4 row0, row1, row2, color;
  };
  // The instance as the shaders take it: the model matrix's top three rows, then the colour.
  static GpuInstance ToGpu(const DrawInstance& instance) {
    const glm::mat4& g = instance.model;
    return {{g[0][0], g[1][0], g[2][0], g[3][0]},
            {g[0][1], g[1][1], g[2][1], g[3][1]},
            {g[0][2], g[1][2], g[2][2], g[3][2]},
            instance.color};
  }
  struct GpuMesh {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
    unsigned shadowVao = 0, shadowInstanceBuffer = 0;  // the shadow pass's own instances
    int indexCount = 0;
    size_t instanceCapacity = 0, shadowInstanceCapacity = 0;
    float boundingRadius = 0.0f;
    bool flat = false;
  };

  GlRenderer() = default;
  bool Init(Log& log);
  void DrawLabels(const DrawList& list, glm::ivec2 viewport);
  // Fills the shadow map from the list; false when the light casts none this frame.
  bool DrawShadowMap(const DrawList& list, glm::vec3 cameraPosition, glm::vec3 forward, glm::mat4* shadowMatrix);
  void Upload(unsigned buffer, size_t* capacity, size_t count);
  // Binds a multisampled framebuffer of this size and sample count (made or remade as needed);
  // false when GL refuses one.
  bool BindMultisampled(glm::ivec2 size, int samples);

  // One program per kind of shading: flat meshes take their colour from each triangle's last
  // vertex, round ones blend it.
  struct Program {
    ShaderProgram shader;
    int viewProjection = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1, skyAmbient = -1,
        groundAmbient = -1, fog = -1, fogColor = -1, shadowMatrix = -1, shadowMap = -1, shadowTexel = -1,
        shadowStrength = -1;
  };
  std::array<Program, 2> _programs;  // smooth, flat
  ShaderProgram _shadowProgram;
  int _shadowViewProjection = -1;
  ShaderProgram _skyProgram;
  int _skyHorizon = -1, _skyZenith = -1;
  unsigned _skyVao = 0;
  unsigned _shadowTexture = 0, _shadowFramebuffer = 0;
  int _shadowSize = 0;
  unsigned _msFramebuffer = 0, _msColor = 0, _msDepth = 0;
  glm::ivec2 _msSize{0};
  int _msSamples = 0;
  bool _msRefused = false;
  std::array<GpuMesh, PrimitiveMeshCount> _meshes{};
  std::vector<GpuInstance> _staging;  // the visible instances of one mesh, reused every frame
  RenderStats _stats;
  ImFont* _labelFont = nullptr;
  // A label as the frame draws it: its top-left pixel, extent, text size and distance.
  struct PlacedLabel {
    glm::vec2 topLeft{0.0f}, extent{0.0f};
    float size = 0.0f, distance = 0.0f;
    int split = -1;  // >= 0: drawn on two lines, broken at the space at this index
  };
  std::vector<PlacedLabel> _names;  // this frame's names (labels kept readable from afar), reused
};

}  // namespace Engine
