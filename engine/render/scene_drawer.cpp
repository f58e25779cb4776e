/*
 * Turns the state of a world into one frame's draw list, rebuilt from scratch on each call. Fill
 * goes in order: camera first, then the registry's mesh renderers, the cube fields through
 * ListCubeSink, the particles, and the labels last. Without a main camera it stops before adding
 * anything. Each mesh becomes a unit mesh plus a model matrix, so MeshFor and MeshAdjust must
 * agree on the shape they describe. Particles are worked out anew from the playing system's clock,
 * so nothing about them is stored between frames.
 */
#include "engine/render/scene_drawer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <glm/ext/matrix_transform.hpp>

#include "engine/core/cube_field.h"
#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/standins/mesh_renderer.h"
#include "engine/standins/particle_system.h"
#include "engine/standins/renderer_registry.h"
#include "engine/standins/text_label_3d.h"

namespace Engine {

// Plane and quad share one unit mesh; only MeshAdjust tells them apart, by size and by facing.
PrimitiveMesh SceneDrawer::MeshFor(MeshKind kind) {
  switch (kind) {
    case MeshKind::Cube: return PrimitiveMesh::Cube;
    case MeshKind::Sphere: return PrimitiveMesh::Sphere;
    case MeshKind::Cylinder: return PrimitiveMesh::Cylinder;
    case MeshKind::Capsule: return PrimitiveMesh::Capsule;
    case MeshKind::Plane:
    case MeshKind::Quad: return PrimitiveMesh::Plane;
    case MeshKind::Sack: return PrimitiveMesh::Sack;
    case MeshKind::Coin: return PrimitiveMesh::Coin;
    case MeshKind::Pebble: return PrimitiveMesh::Pebble;
  }
  // Reached only by a value outside the kinds listed above; it is drawn as a cube.
  return PrimitiveMesh::Cube;
}

glm::mat4 SceneDrawer::MeshAdjust(MeshKind kind) {
  switch (kind) {
    // The unit cylinder is 1 tall, so doubling y gives the height of 2.
    case MeshKind::Cylinder: return glm::scale(glm::mat4(1.0f), {1.0f, 2.0f, 1.0f});
    case MeshKind::Plane: return glm::scale(glm::mat4(1.0f), {10.0f, 1.0f, 10.0f});
    // The unit plane faces +y; a quarter turn about x makes it face -z.
    case MeshKind::Quad: return glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {1.0f, 0.0f, 0.0f});
    case MeshKind::Cube:
    case MeshKind::Sphere:
    case MeshKind::Capsule:
    case MeshKind::Sack:
    case MeshKind::Coin:
    case MeshKind::Pebble: break;
  }
  return glm::mat4(1.0f);
}

namespace {

// The cube fields' cubes go into the list as the renderers' cubes do, the seam included.
class ListCubeSink final : public CubeSink {
 public:
  ListCubeSink(DrawList& list, float gap) : _list(list), _gap(gap) {}
  void Add(const glm::vec3& centre, float edge, const glm::vec4& colour) override {
    // Only the edge shrinks, not the spacing: an edge of 0.5 with a gap of 0.9 is drawn 0.45 wide
    // around the same centre.
    _list.AddBox(PrimitiveMesh::Cube, centre, glm::vec3(edge * _gap), colour);
    ++count;
  }
  size_t count = 0;

 private:
  DrawList& _list;
  float _gap;
};

// A number in [0, 1) from a particle's seed and a channel.
float Hash01(uint32_t seed, uint32_t channel) {
  // The multiplications wrap modulo 2^32, which is well defined for unsigned values; signed ones
  // must not be used here.
  uint32_t h = seed * 0x9E3779B1u ^ (channel + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // Dropping 8 bits leaves 24, which a float holds exactly, so the largest result is (2^24 - 1) /
  // 2^24 and 1 is never reached.
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

}  // namespace

size_t SceneDrawer::AddParticles(World& world, DrawList& list) {
  constexpr float Gravity = 9.8f;
  size_t added = 0;
  for (const ParticleSystem* system : world.FindObjectsOfType<ParticleSystem>()) {
    // Keeps the divisions by emissionCount and lifetime below from meeting zero; the negated
    // comparison also turns away a NaN lifetime.
    if (!system->isPlaying() || system->emissionCount <= 0 || !(system->lifetime > 0.0f)) continue;
    const int emitted = system->emittedCount();
    // Seconds between two births: a duration of 1 with 20 particles gives 0.05.
    const float interval = std::max(system->duration, 0.01f) / static_cast<float>(system->emissionCount);
    const float now = system->time();
    const glm::vec3 origin = system->transform().position();
    const glm::vec4 colour = system->startColor.ToVec4();
    const PrimitiveMesh mesh = system->round ? PrimitiveMesh::Pebble : PrimitiveMesh::Cube;
    // Newest first; the older ones have lived their time.
    for (int i = emitted - 1; i >= 0; --i) {
      const float age = now - static_cast<float>(i) * interval;
      if (age < 0.0f) continue;
      // Going down in i the ages only grow, so the first expired particle ends the loop and a
      // long-running system costs no more than its live particles.
      if (age >= system->lifetime) break;
      // The play count shifts the seed, so playing again gives other paths, while within one play
      // particle i keeps its own.
      const uint32_t seed = static_cast<uint32_t>(system->playCount()) * 7919u + static_cast<uint32_t>(i);
      // Before scaling by speed, x lies in [-1, 1), y is about 0.7 to 1.3 and z about -0.4 to
      // -1.2: up and towards -z.
      const glm::vec3 direction(Hash01(seed, 0) * 2.0f - 1.0f, 0.7f + 0.6f * Hash01(seed, 1), -0.4f - 0.8f * Hash01(seed, 2));
      const glm::vec3 velocity = direction * system->speed * (0.6f + 0.8f * Hash01(seed, 3));
      const glm::vec3 at = origin + velocity * age + glm::vec3(0.0f, -0.5f * Gravity * age * age, 0.0f);
      // Shrinks in a straight line to nothing: at 0.15 s of a 0.3 s lifetime the size is half.
      const float size = system->startSize * (1.0f - age / system->lifetime);
      if (size <= 0.0f) continue;
      const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(size));
      list.Add(mesh, model, colour);
      ++added;
    }
  }
  return added;
}

RenderCamera SceneDrawer::ToRenderCamera(const Camera& camera) const {
  RenderCamera out;
  out.view = camera.viewMatrix();
  out.projection = camera.projectionMatrix();
  out.clearColor = camera.backgroundColor.ToVec4();
  out.clearColor.w = 1.0f;
  // With a far plane nearer than fogStart both values become the far plane, and equal values mean
  // no fog.
  out.fogStart = std::min(fogStart, camera.farClipPlane);
  out.fogEnd = std::min(fogEnd, camera.farClipPlane);
  return out;
}

SceneDrawStats SceneDrawer::Fill(World& world, DrawList& list) const {
  SceneDrawStats stats;
  list.Clear();
  Camera* camera = Camera::main(world);
  if (!camera) return stats;
  stats.hasCamera = true;
  list.camera = ToRenderCamera(*camera);

  RendererRegistry& registry = world.Service<RendererRegistry>();
  stats.renderers = registry.renderers().size();
  const glm::mat4 seam = glm::scale(glm::mat4(1.0f), glm::vec3(cubeGap));
  for (Renderer* renderer : registry.renderers()) {
    // The registry holds other kinds of renderer too; only the built-in meshes are drawn here.
    auto* mesh = dynamic_cast<MeshRenderer*>(renderer);
    if (!mesh) continue;
    if (_skip && _skip(*mesh)) {
      ++stats.skipped;
      continue;
    }
    glm::vec4 colour(1.0f);
    // HasColor is asked before GetColor, so a material without that colour, like a missing
    // material, leaves the white default.
    if (const std::shared_ptr<Material>& material = mesh->sharedMaterial();
        material && material->HasColor(Material::BaseColor)) {
      colour = material->GetColor(Material::BaseColor).ToVec4();
    }
    glm::mat4 model = mesh->transform().localToWorldMatrix();
    if (mesh->mesh == MeshKind::Cube) {
      // Multiplied on the right, the seam scales the cube in its own space, so its centre stays
      // where the transform puts it.
      model = model * seam;
    } else if (mesh->mesh == MeshKind::Cylinder || mesh->mesh == MeshKind::Plane || mesh->mesh == MeshKind::Quad) {
      model = model * MeshAdjust(mesh->mesh);
    }
    list.Add(MeshFor(mesh->mesh), model, colour);
    ++stats.instances;
  }

  if (const CubeFieldRegistry* fields = world.FindService<CubeFieldRegistry>()) {
    ListCubeSink sink(list, cubeGap);
    fields->DrawAll(sink);
    stats.fieldCubes = sink.count;
    stats.instances += sink.count;
  }

  stats.particles = AddParticles(world, list);
  stats.instances += stats.particles;

  for (TextLabel3D* label : registry.labels()) {
    // A label with no text or no opacity would show nothing, so it is neither added nor counted.
    if (label->text.empty() || label->color.a <= 0.0f) continue;
    DrawLabel& drawn = list.AddLabel(label->transform().position(), label->text, label->color.ToVec4(), 0.0f);
    // fontSize is the line height in world units; a world that scales the label scales the text.
    drawn.worldHeight = std::max(0.01f, label->fontSize * label->transform().lossyScale().y);
    drawn.minHeightShare = label->minScreenShare;
    // Width follows the x scale as height follows the y scale.
    drawn.maxWorldWidth = label->maxWidth * label->transform().lossyScale().x;
    // The outline fades together with the text instead of staying behind as a dark shape.
    drawn.outlineColor.w *= label->color.a;
    ++stats.labels;
  }
  return stats;
}

}  // namespace Engine
