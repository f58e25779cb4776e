/*
 * Draws a DrawList with one instanced call per primitive mesh. Create compiles the two shading
 * programs and uploads the unit meshes; after that, Draw sets the shared uniforms, culls each
 * mesh's instances on the CPU, packs the survivors into a staging array and streams them to that
 * mesh's instance buffer. Labels come last and go through ImGui, so they show only if an ImGui
 * frame is open during Draw. A current GL context is needed from creation to destruction.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <imgui.h>
#include <imgui_internal.h>

#include "engine/core/log.h"
#include "engine/render/frustum.h"
#include "engine/render/gl.h"
#include "engine/render/instanced_shaders.h"
#include "engine/render/mesh_data.h"

namespace Engine {

namespace {

ImU32 ToImColor(const glm::vec4& c) {
  // Clamping first keeps an out-of-range channel from spilling into its neighbours when the four
  // are packed; 0.5 becomes 128.
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(channel(c.x), channel(c.y), channel(c.z), channel(c.w));
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(Log& log) {
  std::unique_ptr<Renderer> r(new Renderer());
  // On failure the half-built renderer is destroyed here and the caller gets null; the reason is
  // in the log.
  if (!r->Init(log)) return nullptr;
  return r;
}

bool Renderer::Init(Log& log) {
  // The order matters: Draw picks program 1 for flat meshes and 0 for smooth ones.
  const char* defines[2] = {SmoothShadingDefine, FlatShadingDefine};
  for (size_t k = 0; k < _programs.size(); ++k) {
    std::string error;
    Program& p = _programs[k];
    p.shader = ShaderProgram::Build(InstancedVertexShader, InstancedFragmentShader, &error, defines[k]);
    if (!p.shader.Valid()) {
      log.Error("Renderer: " + error);
      return false;
    }
    // Locations belong to one linked program, so each variant looks up its own.
    p.viewProjection = p.shader.Uniform("uViewProjection");
    p.cameraPosition = p.shader.Uniform("uCameraPosition");
    p.lightDirection = p.shader.Uniform("uLightDirection");
    p.lightColor = p.shader.Uniform("uLightColor");
    p.ambient = p.shader.Uniform("uAmbient");
    p.fog = p.shader.Uniform("uFog");
    p.fogColor = p.shader.Uniform("uFogColor");
  }

  for (size_t i = 0; i < PrimitiveMeshCount; ++i) {
    MeshData data = BuildMesh(static_cast<PrimitiveMesh>(i));
    GpuMesh& m = _meshes[i];
    m.indexCount = static_cast<int>(data.indices.size());
    m.boundingRadius = data.boundingRadius;
    m.flat = data.flat;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    glGenBuffers(1, &m.instanceBuffer);
    // From here the vertex array records the attribute layout and the index buffer, so Draw only
    // has to bind the vertex array.
    glBindVertexArray(m.vao);

    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));

    // This binding is stored in the vertex array itself; unbinding it before the vertex array is
    // unbound would leave the mesh without indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);

    // The instance buffer has no storage yet. The attributes remember the buffer's name, so Draw
    // can allocate and replace its storage without setting them up again.
    glBindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer);
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(2 + a);
      // Attributes 2 to 5 read the four vec4s of a GpuInstance at byte offsets 0, 16, 32 and 48;
      // the divisor of 1 advances them once per instance instead of once per vertex.
      glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                            reinterpret_cast<const void*>(static_cast<uintptr_t>(a * sizeof(glm::vec4))));
      glVertexAttribDivisor(2 + a, 1);
    }
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    log.Error("Renderer: GL error " + std::to_string(err) + " while building the meshes");
    return false;
  }
  return true;
}

Renderer::~Renderer() {
  for (GpuMesh& m : _meshes) {
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
    glDeleteBuffers(1, &m.instanceBuffer);
    glDeleteVertexArrays(1, &m.vao);
  }
}

// Sets the GL state it relies on every time, as UI drawing in between may have changed it. The
// returned counts cover this call alone.
RenderStats Renderer::Draw(const DrawList& list, glm::ivec2 viewport) {
  _stats = {};
  const RenderCamera& cam = list.camera;
  glViewport(0, 0, viewport.x, viewport.y);
  glClearColor(cam.clearColor.x, cam.clearColor.y, cam.clearColor.z, 1.0f);
  // glClear leaves the depth buffer untouched while depth writes are off, so they're turned on
  // first.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);

  const glm::mat4 viewProjection = cam.ViewProjection();
  const Frustum frustum(viewProjection);
  // The inverse view matrix maps camera space to world space, so its last column is the camera's
  // position.
  const glm::vec3 cameraPosition = glm::vec3(glm::inverse(cam.view)[3]);
  glm::vec3 toLight = -list.light.direction;
  // Normalizing a zero vector would give NaN; a light without a direction shines from straight
  // above instead.
  toLight = glm::length(toLight) > 0.0f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);
  float fogRange = cam.fogEnd - cam.fogStart;
  // Past the fog's end a mesh is exactly the sky's colour: not drawing it changes no pixel.
  const float fogCull = fogRange > 0.0f ? cam.fogEnd : FLT_MAX;

  // Uniform values are kept per program, so both variants need them. With fog from 60 to 160 the
  // second fog value is 0.01; with fog off it's 0, which avoids dividing by zero.
  for (Program& p : _programs) {
    glUseProgram(p.shader.Id());
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(p.cameraPosition, 1, &cameraPosition[0]);
    glUniform3fv(p.lightDirection, 1, &toLight[0]);
    glUniform3fv(p.lightColor, 1, &list.light.color[0]);
    glUniform3fv(p.ambient, 1, &list.light.ambient[0]);
    glUniform2f(p.fog, cam.fogStart, fogRange > 0.0f ? 1.0f / fogRange : 0.0f);
    glUniform3f(p.fogColor, cam.clearColor.x, cam.clearColor.y, cam.clearColor.z);
  }
  unsigned current = 0;

  for (size_t i = 0; i < PrimitiveMeshCount; ++i) {
    std::span<const DrawInstance> instances = list.Instances(static_cast<PrimitiveMesh>(i));
    _stats.submitted += instances.size();
    if (instances.empty()) continue;
    GpuMesh& mesh = _meshes[i];

    // Grows once to the largest frame seen; later frames reuse it.
    if (_staging.capacity() < instances.size()) _staging.reserve(instances.size());
    _staging.clear();
    for (const DrawInstance& inst : instances) {
      const glm::mat4& m = inst.model;
      // The longest of the three axis columns bounds how far a rotated and scaled mesh can reach:
      // a box scaled 0.8 x 4 x 0.8 gets 4 times the unit radius. Comparing squares leaves a single
      // square root.
      float scale2 = std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))});
      const glm::vec3 centre(m[3]);
      const float radius = mesh.boundingRadius * std::sqrt(scale2);
      if (!frustum.Intersects(centre, radius)) continue;
      const glm::vec3 away = centre - cameraPosition;
      // Adding the radius keeps a mesh until all of it is past the fog: with an end of 160 and a
      // radius of 2, up to 162. With fog off the square overflows to infinity and nothing is
      // culled.
      const float reach = fogCull + radius;
      if (glm::dot(away, away) > reach * reach) continue;
      // glm stores columns, so this writes out the first three rows. The fourth row is dropped,
      // which requires model matrices whose last row is 0, 0, 0, 1.
      _staging.push_back({{m[0][0], m[1][0], m[2][0], m[3][0]},
                          {m[0][1], m[1][1], m[2][1], m[3][1]},
                          {m[0][2], m[1][2], m[2][2], m[3][2]},
                          inst.color});
    }
    if (_staging.empty()) continue;
    _stats.drawn += _staging.size();

    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    if (_staging.size() > mesh.instanceCapacity) {
      // Grows by half plus 64 so that a slowly growing scene doesn't reallocate every frame: 10
      // instances get room for 64, and a later 65 raise it to 160.
      mesh.instanceCapacity = std::max(_staging.size(), mesh.instanceCapacity * 3 / 2 + 64);
    }
    // Orphan last frame's storage so the driver need not wait for the draws still reading it.
    const auto bytes = static_cast<GLsizeiptr>(mesh.instanceCapacity * sizeof(GpuInstance));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_staging.size() * sizeof(GpuInstance)),
                    _staging.data());
    unsigned program = _programs[mesh.flat ? 1 : 0].shader.Id();
    if (program != current) glUseProgram(current = program);
    glBindVertexArray(mesh.vao);
    // The null pointer is an offset of zero into the mesh's index buffer. Indices are 16-bit,
    // matching the upload in Init.
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(_staging.size()));
    ++_stats.drawCalls;
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);

  DrawLabels(list, viewport);
  return _stats;
}

// Queues text on ImGui's background list, which is rendered with the ImGui frame. Labels therefore
// ignore the depth buffer and appear over meshes that stand in front of them.
void Renderer::DrawLabels(const DrawList& list, glm::ivec2 viewport) {
  std::span<const DrawLabel> labels = list.Labels();
  _stats.labelsSubmitted = labels.size();
  ImGuiContext* context = ImGui::GetCurrentContext();
  // The background list can't be used outside an ImGui frame; the labels then count as submitted
  // but not drawn.
  if (labels.empty() || context == nullptr || !context->WithinFrameScope) return;

  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  ImFont* font = _labelFont ? _labelFont : ImGui::GetFont();
  const float width = static_cast<float>(viewport.x), height = static_cast<float>(viewport.y);
  const RenderCamera& cam = list.camera;
  const glm::vec3 cameraPosition = glm::vec3(glm::inverse(cam.view)[3]);
  const float fogCull = cam.fogEnd > cam.fogStart ? cam.fogEnd : FLT_MAX;
  for (const DrawLabel& label : labels) {
    if (glm::length(label.position - cameraPosition) > fogCull) continue;  // lost in the fog
    std::optional<glm::vec2> at = ProjectToPixels(list.camera, label.position, viewport);
    if (!at) continue;
    float size = label.worldHeight > 0.0f ? ProjectedHeight(list.camera, label.position, label.worldHeight, viewport)
                                          : label.pixelHeight;
    if (size < 4.0f) continue;  // too far to read
    // Limits a label right in front of the camera to the viewport's height.
    size = std::min(size, height);
    const char* text = label.text;
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text);
    // ImGui's origin is the top-left corner.
    ImVec2 topLeft(std::floor(at->x - extent.x * 0.5f), std::floor(height - at->y - extent.y * 0.5f));
    if (topLeft.x > width || topLeft.y > height || topLeft.x + extent.x < 0 || topLeft.y + extent.y < 0) continue;
    if (label.outlineColor.w > 0.0f) {
      const ImU32 outline = ToImColor(label.outlineColor);
      // The outline is eight shifted copies drawn before the text, so the text covers their
      // middle. The shift grows with size: 1 pixel at 16, 3 at 48.
      const float t = std::max(1.0f, std::round(size / 16.0f));
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (dx == 0 && dy == 0) continue;
          draw->AddText(font, size, ImVec2(topLeft.x + dx * t, topLeft.y + dy * t), outline, text);
        }
      }
    }
    draw->AddText(font, size, topLeft, ToImColor(label.color), text);
    ++_stats.labelsDrawn;
  }
}

}  // namespace Engine
