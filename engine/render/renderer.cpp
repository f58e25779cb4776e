#include "engine/render/renderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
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

float MaxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// Labels nearer than this to the camera are drawn at least this share of the screen's height.
constexpr float ReadableLabelReach = 14.0f;
constexpr float ReadableLabelShare = 0.028f;
constexpr size_t ReadableLabelMaxChars = 3;
// How far behind a name another label must stand to be left out where it would crowd the name.
constexpr float NameRoomDepth = 1.5f;

ImU32 ToImColor(const glm::vec4& c) {
  // Clamping first keeps an out-of-range channel from spilling into its neighbours when the four
  // are packed; 0.5 becomes 128.
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(channel(c.x), channel(c.y), channel(c.z), channel(c.w));
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(Log& log) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->Init(log)) return nullptr;
  return r;
}

bool GlRenderer::Init(Log& log) {
  const char* defines[2] = {SmoothShadingDefine, FlatShadingDefine};
  for (size_t k = 0; k < _programs.size(); ++k) {
    std::string error;
    Program& p = _programs[k];
    p.shader = ShaderProgram::Build(InstancedVertexShader, InstancedFragmentShader, &error, defines[k]);
    if (!p.shader.Valid()) {
      log.Error("Renderer: " + error);
      return false;
    }
    p.viewProjection = p.shader.Uniform("uViewProjection");
    p.cameraPosition = p.shader.Uniform("uCameraPosition");
    p.lightDirection = p.shader.Uniform("uLightDirection");
    p.lightColor = p.shader.Uniform("uLightColor");
    p.skyAmbient = p.shader.Uniform("uSkyAmbient");
    p.groundAmbient = p.shader.Uniform("uGroundAmbient");
    p.fog = p.shader.Uniform("uFog");
    p.fogColor = p.shader.Uniform("uFogColor");
    p.shadowMatrix = p.shader.Uniform("uShadowMatrix");
    p.shadowMap = p.shader.Uniform("uShadowMap");
    p.shadowTexel = p.shader.Uniform("uShadowTexel");
    p.shadowStrength = p.shader.Uniform("uShadowStrength");
  }
  std::string error;
  _shadowProgram = ShaderProgram::Build(ShadowVertexShader, ShadowFragmentShader, &error);
  if (_shadowProgram.Valid()) _skyProgram = ShaderProgram::Build(SkyVertexShader, SkyFragmentShader, &error);
  if (!_shadowProgram.Valid() || !_skyProgram.Valid()) {
    log.Error("Renderer: " + error);
    return false;
  }
  _shadowViewProjection = _shadowProgram.Uniform("uLightViewProjection");
  _skyHorizon = _skyProgram.Uniform("uHorizon");
  _skyZenith = _skyProgram.Uniform("uZenith");
  glGenVertexArrays(1, &_skyVao);  // core profile draws need one, even with no attributes

  auto instanceAttributes = [](unsigned buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(2 + a);
      glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                            reinterpret_cast<const void*>(static_cast<uintptr_t>(a * sizeof(glm::vec4))));
      glVertexAttribDivisor(2 + a, 1);
    }
  };
  for (size_t i = 0; i < PrimitiveMeshCount; ++i) {
    MeshData data = BuildMesh(static_cast<PrimitiveMesh>(i));
    GpuMesh& m = _meshes[i];
    m.indexCount = static_cast<int>(data.indices.size());
    m.boundingRadius = data.boundingRadius;
    m.flat = data.flat;
    glGenVertexArrays(1, &m.vao);
    glGenVertexArrays(1, &m.shadowVao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
    glGenBuffers(1, &m.instanceBuffer);
    glGenBuffers(1, &m.shadowInstanceBuffer);

    // The index buffer is the bound vertex array's state: upload it with the mesh's own bound.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // The lit pass and the shadow pass share the mesh and keep their instances apart.
    for (auto [vao, instances] : {std::pair{m.vao, m.instanceBuffer}, std::pair{m.shadowVao, m.shadowInstanceBuffer}}) {
      glBindVertexArray(vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
      instanceAttributes(instances);
    }
    glBindVertexArray(0);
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

GlRenderer::~GlRenderer() {
  for (GpuMesh& m : _meshes) {
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
    glDeleteBuffers(1, &m.instanceBuffer);
    glDeleteBuffers(1, &m.shadowInstanceBuffer);
    glDeleteVertexArrays(1, &m.vao);
    glDeleteVertexArrays(1, &m.shadowVao);
  }
  glDeleteVertexArrays(1, &_skyVao);
  if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
  if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
  if (_msFramebuffer) glDeleteFramebuffers(1, &_msFramebuffer);
  if (_msColor) glDeleteRenderbuffers(1, &_msColor);
  if (_msDepth) glDeleteRenderbuffers(1, &_msDepth);
}

bool GlRenderer::BindMultisampled(glm::ivec2 size, int samples) {
  if (_msRefused) return false;
  if (size != _msSize || samples != _msSamples) {
    if (!_msFramebuffer) {
      glGenFramebuffers(1, &_msFramebuffer);
      glGenRenderbuffers(1, &_msColor);
      glGenRenderbuffers(1, &_msDepth);
    }
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
    glBindRenderbuffer(GL_RENDERBUFFER, _msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, _msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _msFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msDepth);
    if (samples < 2 || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      _msRefused = true;  // drawn without from now on, rather than not at all
      return false;
    }
    _msSize = size;
    _msSamples = samples;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _msFramebuffer);
  return true;
}

void GlRenderer::Upload(unsigned buffer, size_t* capacity, size_t count) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (count > *capacity) *capacity = std::max(count, *capacity * 3 / 2 + 64);
  // Orphan last frame's storage so the driver need not wait for the draws still reading it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(*capacity * sizeof(GpuInstance)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(GpuInstance)), _staging.data());
}

bool GlRenderer::DrawShadowMap(const DrawList& list, glm::vec3 cameraPosition, glm::vec3 forward,
                               glm::mat4* shadowMatrix) {
  const RenderLight& light = list.light;
  const float radius = light.shadowRadius;
  if (radius <= 0.0f || light.shadowMapSize <= 0) return false;
  if (_shadowSize != light.shadowMapSize) {
    if (!_shadowTexture) glGenTextures(1, &_shadowTexture);
    if (!_shadowFramebuffer) glGenFramebuffers(1, &_shadowFramebuffer);
    _shadowSize = light.shadowMapSize;
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _shadowSize, _shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparing depth texture blends four comparisons: soft edges for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      _shadowSize = -1;  // tried and refused: no shadows rather than a broken frame
      return false;
    }
  }
  if (_shadowSize <= 0) return false;

  // The ball the map covers sits ahead of the camera. Its centre moves in whole texels of the
  // map, so shadows do not crawl as the camera glides.
  glm::vec3 toLight = -light.direction;
  toLight = glm::length(toLight) > 0.0f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);
  const glm::vec3 up = std::abs(toLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), -toLight, up);
  glm::vec3 centre = cameraPosition + forward * radius;
  glm::vec3 inLight = glm::vec3(lightView * glm::vec4(centre, 1.0f));
  const float texel = 2.0f * radius / static_cast<float>(_shadowSize);
  inLight.x = std::floor(inLight.x / texel) * texel;
  inLight.y = std::floor(inLight.y / texel) * texel;
  // Casters up to three radii towards the sun still throw their shadow into the ball.
  const glm::mat4 projection = glm::ortho(inLight.x - radius, inLight.x + radius, inLight.y - radius,
                                          inLight.y + radius, -inLight.z - 3.0f * radius, -inLight.z + radius);
  const glm::mat4 lightViewProjection = projection * lightView;
  centre = glm::vec3(glm::inverse(lightView) * glm::vec4(inLight, 1.0f));
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  *shadowMatrix = toTexture * lightViewProjection;

  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
  glViewport(0, 0, _shadowSize, _shadowSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Back faces into the map and a slope-scaled offset keep lit faces from shadowing themselves.
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(_shadowProgram.Id());
  glUniformMatrix4fv(_shadowViewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
  // Casters: whatever lies within the ball, stretched along the light to the map's sunward end.
  const glm::vec3 reachEnd = centre + toLight * (2.0f * radius);
  for (size_t i = 0; i < PrimitiveMeshCount; ++i) {
    // Floors and boards lie flat under everything: they take shadows and throw none worth a pass.
    if (static_cast<PrimitiveMesh>(i) == PrimitiveMesh::Plane) continue;
    std::span<const DrawInstance> instances = list.Instances(static_cast<PrimitiveMesh>(i));
    if (instances.empty()) continue;
    GpuMesh& mesh = _meshes[i];
    _staging.clear();
    for (const DrawInstance& inst : instances) {
      const glm::mat4& m = inst.model;
      const glm::vec3 c(m[3]);
      const float r = mesh.boundingRadius * MaxScale(m);
      if (r < light.minShadowCasterRadius) continue;
      if (DistanceToSegment(c, centre, reachEnd) > radius + r) continue;
      _staging.push_back(ToGpu(inst));
    }
    if (_staging.empty()) continue;
    _stats.shadowCasters += _staging.size();
    Upload(mesh.shadowInstanceBuffer, &mesh.shadowInstanceCapacity, _staging.size());
    glBindVertexArray(mesh.shadowVao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(_staging.size()));
    ++_stats.shadowDrawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

RenderStats GlRenderer::Draw(const DrawList& list, glm::ivec2 viewport, int samples) {
  _stats = {};
  const RenderCamera& cam = list.camera;
  const glm::mat4 viewProjection = cam.ViewProjection();
  const Frustum frustum(viewProjection);
  const glm::mat4 cameraToWorld = glm::inverse(cam.view);
  const glm::vec3 cameraPosition = glm::vec3(cameraToWorld[3]);
  const glm::vec3 forward = -glm::normalize(glm::vec3(cameraToWorld[2]));
  glm::vec3 toLight = -list.light.direction;
  toLight = glm::length(toLight) > 0.0f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);
  float fogRange = cam.fogEnd - cam.fogStart;
  // Past the fog's end a mesh is exactly the sky's colour: not drawing it changes no pixel.
  const float fogCull = fogRange > 0.0f ? cam.fogEnd : FLT_MAX;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);  // the sun's view is right-handed
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glm::mat4 shadowMatrix(1.0f);
  const bool shadows = DrawShadowMap(list, cameraPosition, forward, &shadowMatrix);

  const bool multisampled = samples > 1 && viewport.x > 0 && viewport.y > 0 && BindMultisampled(viewport, samples);
  _stats.samples = multisampled ? _msSamples : 1;
  glViewport(0, 0, viewport.x, viewport.y);
  // A camera that mirrors the world (the engine's looks down +z, its view flips z) turns every
  // triangle's winding on screen: the outsides of the meshes are then the clockwise ones. A
  // plain perspective camera's matrix has a negative determinant.
  glFrontFace(glm::determinant(viewProjection) > 0.0f ? GL_CW : GL_CCW);
  glDepthMask(GL_TRUE);
  glClearColor(cam.clearColor.x, cam.clearColor.y, cam.clearColor.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadows ? _shadowTexture : 0);

  auto linear = [](glm::vec3 c) { return c * c; };
  const glm::vec3 lightColor = linear(list.light.color), sky = linear(list.light.ambient),
                  ground = linear(list.light.groundAmbient);
  const float texel = shadows ? 1.0f / static_cast<float>(_shadowSize) : 0.0f;
  for (Program& p : _programs) {
    glUseProgram(p.shader.Id());
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
    glUniform3fv(p.cameraPosition, 1, &cameraPosition[0]);
    glUniform3fv(p.lightDirection, 1, &toLight[0]);
    glUniform3fv(p.lightColor, 1, &lightColor[0]);
    glUniform3fv(p.skyAmbient, 1, &sky[0]);
    glUniform3fv(p.groundAmbient, 1, &ground[0]);
    glUniform2f(p.fog, cam.fogStart, fogRange > 0.0f ? 1.0f / fogRange : 0.0f);
    glUniform3f(p.fogColor, cam.clearColor.x, cam.clearColor.y, cam.clearColor.z);
    glUniform1i(p.shadowMap, 0);
    glUniform2f(p.shadowTexel, texel, texel);
    glUniform1f(p.shadowStrength, std::clamp(list.light.shadowStrength, 0.0f, 1.0f));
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
      const glm::vec3 centre(m[3]);
      const float radius = mesh.boundingRadius * MaxScale(m);
      if (!frustum.Intersects(centre, radius)) continue;
      const glm::vec3 away = centre - cameraPosition;
      const float reach = fogCull + radius;
      if (glm::dot(away, away) > reach * reach) continue;
      _staging.push_back(ToGpu(inst));
    }
    if (_staging.empty()) continue;
    _stats.drawn += _staging.size();

    Upload(mesh.instanceBuffer, &mesh.instanceCapacity, _staging.size());
    unsigned program = _programs[mesh.flat ? 1 : 0].shader.Id();
    if (program != current) glUseProgram(current = program);
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(_staging.size()));
    ++_stats.drawCalls;
  }

  // The sky last, at the far plane: only the pixels nothing covered pay for it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(_skyProgram.Id());
  glUniform3f(_skyHorizon, cam.clearColor.x, cam.clearColor.y, cam.clearColor.z);
  glUniform3f(_skyZenith, cam.zenithColor.x, cam.zenithColor.y, cam.zenithColor.z);
  glBindVertexArray(_skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  if (multisampled) {
    // Resolve into the window's framebuffer; its depth is not needed after the scene.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, viewport.x, viewport.y, 0, 0, viewport.x, viewport.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  glFrontFace(GL_CCW);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);

  DrawLabels(list, viewport);
  return _stats;
}

void GlRenderer::DrawLabels(const DrawList& list, glm::ivec2 viewport) {
  std::span<const DrawLabel> labels = list.Labels();
  _stats.labelsSubmitted = labels.size();
  ImGuiContext* context = ImGui::GetCurrentContext();
  if (labels.empty() || context == nullptr || !context->WithinFrameScope) return;

  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  ImFont* font = _labelFont ? _labelFont : ImGui::GetFont();
  const float width = static_cast<float>(viewport.x), height = static_cast<float>(viewport.y);
  const RenderCamera& cam = list.camera;
  const glm::vec3 cameraPosition = glm::vec3(glm::inverse(cam.view)[3]);
  const float fogCull = cam.fogEnd > cam.fogStart ? cam.fogEnd : FLT_MAX;
  // Where a label lands on the screen and how large, or nothing when it is not drawn.
  auto place = [&](const DrawLabel& label) -> std::optional<PlacedLabel> {
    const float distance = glm::length(label.position - cameraPosition);
    if (distance > fogCull) return std::nullopt;  // lost in the fog
    std::optional<glm::vec2> at = ProjectToPixels(list.camera, label.position, viewport);
    if (!at) return std::nullopt;
    float size = label.worldHeight > 0.0f ? ProjectedHeight(list.camera, label.position, label.worldHeight, viewport)
                                          : label.pixelHeight;
    if (label.worldHeight > 0.0f && label.minHeightShare > 0.0f) size = std::max(size, height * label.minHeightShare);
    if (size < 4.0f) return std::nullopt;  // too far to read
    // Short numbers near the camera stay readable however small what carries them is (a queued
    // ball's level); longer texts keep their size, so captions laid out side by side do not grow
    // into each other.
    if (label.worldHeight > 0.0f && label.Text().size() <= ReadableLabelMaxChars && distance < ReadableLabelReach) {
      size = std::max(size, height * ReadableLabelShare);
    }
    size = std::min(size, height);
    const char* text = label.text;
    const char* end = text + std::strlen(text);
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text, end);
    int split = -1;
    if (label.worldHeight > 0.0f && label.maxWorldWidth > 0.0f) {
      // No wider than what carries it, so neighbours' names do not run into each other; a name
      // of two words that would have to shrink goes on two lines when that keeps it larger.
      const float widest = ProjectedHeight(list.camera, label.position, label.maxWorldWidth, viewport);
      if (extent.x > widest && extent.x > 0.0f) {
        float fitted = size * widest / extent.x;
        if (label.minHeightShare > 0.0f) {
          const char* space = std::strchr(text, ' ');
          if (space) {
            const float first = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text, space).x;
            const float second = font->CalcTextSizeA(size, FLT_MAX, 0.0f, space + 1, end).x;
            const float longer = std::max(first, second);
            const float twoLines = longer > widest ? size * widest / longer : size;
            if (twoLines > fitted * 1.15f) {
              fitted = twoLines;
              split = static_cast<int>(space - text);
            }
          }
        }
        size = fitted;
        if (size < 4.0f) return std::nullopt;
        if (split < 0) {
          extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text, end);
        } else {
          const ImVec2 a = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text, text + split);
          const ImVec2 b = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text + split + 1, end);
          extent = ImVec2(std::max(a.x, b.x), a.y + b.y);
        }
      }
    }
    // ImGui's origin is the top-left corner.
    const ImVec2 topLeft(std::floor(at->x - extent.x * 0.5f), std::floor(height - at->y - extent.y * 0.5f));
    if (topLeft.x > width || topLeft.y > height || topLeft.x + extent.x < 0 || topLeft.y + extent.y < 0) {
      return std::nullopt;
    }
    return PlacedLabel{{topLeft.x, topLeft.y}, {extent.x, extent.y}, size, distance, split};
  };
  // Names (labels kept readable from afar) keep some room around them: a label far behind one
  // that would show in that room (a pickup's number seen past a door) is left out.
  _names.clear();
  for (const DrawLabel& label : labels) {
    if (label.minHeightShare <= 0.0f) continue;
    if (std::optional<PlacedLabel> placed = place(label)) _names.push_back(*placed);
  }
  auto crowdsAName = [&](const PlacedLabel& p) {
    for (const PlacedLabel& name : _names) {
      if (p.distance < name.distance + NameRoomDepth) continue;
      const float room = name.size * 0.5f;
      if (p.topLeft.x < name.topLeft.x + name.extent.x + room && p.topLeft.x + p.extent.x > name.topLeft.x - room &&
          p.topLeft.y < name.topLeft.y + name.extent.y + room && p.topLeft.y + p.extent.y > name.topLeft.y - room) {
        return true;
      }
    }
    return false;
  };
  for (const DrawLabel& label : labels) {
    const std::optional<PlacedLabel> placed = place(label);
    if (!placed) continue;
    if (label.minHeightShare <= 0.0f && crowdsAName(*placed)) continue;
    const float size = placed->size;
    // One line, or two centred one under the other.
    const char* text = label.text;
    const char* end = text + std::strlen(text);
    struct Line {
      const char* begin;
      const char* end;
      ImVec2 at;
    };
    Line lines[2];
    int count = 0;
    if (placed->split < 0) {
      lines[count++] = {text, end, ImVec2(placed->topLeft.x, placed->topLeft.y)};
    } else {
      const char* middle = text + placed->split;
      float y = placed->topLeft.y;
      for (const auto& [b, e] : {std::pair{text, middle}, std::pair{middle + 1, end}}) {
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e);
        lines[count++] = {b, e, ImVec2(std::floor(placed->topLeft.x + (placed->extent.x - extent.x) * 0.5f), y)};
        y += extent.y;
      }
    }
    for (int i = 0; i < count; ++i) {
      const Line& line = lines[i];
      if (label.outlineColor.w > 0.0f) {
        const ImU32 outline = ToImColor(label.outlineColor);
        const float t = std::max(1.0f, std::round(size / 16.0f));
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            draw->AddText(font, size, ImVec2(line.at.x + dx * t, line.at.y + dy * t), outline, line.begin, line.end);
          }
        }
      }
      draw->AddText(font, size, line.at, ToImColor(label.color), line.begin, line.end);
    }
    ++_stats.labelsDrawn;
  }
}

}  // namespace Engine
