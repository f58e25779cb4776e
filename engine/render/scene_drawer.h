#pragma once
// Fills a frame's DrawList from a world: the main camera becomes the RenderCamera, every enabled
// MeshRenderer an instance of its mesh in its material's "_BaseColor", every cube of the world's
// cube fields a cube, every 3D text label a label. Reads only what the RendererRegistry lists, so drawing never walks the scene. The
// Renderer culls what the camera cannot see; a skip filter leaves out what the game knows is
// hidden (cubes buried under others) before it costs anything.


#include <functional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"

namespace Engine {

// The scene's components are only declared here: the standins' Renderer and this folder's
// Renderer share a name, so a file that draws (renderer.h) cannot also include the standins' one.
class Camera;
class MeshRenderer;
class World;
enum class MeshKind;

struct SceneDrawStats {
  size_t renderers = 0;  // listed in the registry
  size_t instances = 0;  // added to the list (particles and field cubes included)
  size_t fieldCubes = 0;  // of which cubes of the world's cube fields
  size_t particles = 0;  // of which particles of playing particle systems
  size_t skipped = 0;    // left out by the skip filter
  size_t labels = 0;
  bool hasCamera = false;
};

class SceneDrawer {
 public:
  // True for a renderer that must not be drawn this frame. Called within Fill only.
  using SkipFilter = std::function<bool(const MeshRenderer&)>;

  // The distance fog, in world units from the camera (at most the camera's far plane): a long
  // track fades into the sky instead of ending in a line, and what lies wholly past fogEnd is
  // culled, which keeps the software renderer's frame short. fogEnd <= fogStart turns fog off.
  float fogStart = 30.0f;
  float fogEnd = 80.0f;
  // Every instance is drawn this much smaller than its transform says, so neighbouring cubes show
  // a thin seam and the grid reads as cubes. 1 draws them touching.
  float cubeGap = 0.96f;

  void SetSkipFilter(SkipFilter filter) { _skip = std::move(filter); }

  // Clears `list` and fills it for the world's main camera; with no main camera the list keeps
  // its previous camera and gets no instances (the UI may still draw over the sky).
  SceneDrawStats Fill(World& world, DrawList& list) const;

  // The camera's view, projection and sky as the renderer takes them.
  RenderCamera ToRenderCamera(const Camera& camera) const;

  // The unit mesh a renderer's mesh kind is drawn with, and the matrix that turns that unit mesh
  // into the renderer's mesh in its own space (the engine's cylinder is 2 tall, its plane 10 x 10,
  // its quad upright facing -z).
  static PrimitiveMesh MeshFor(MeshKind kind);
  static glm::mat4 MeshAdjust(MeshKind kind);

  // The particles of every playing particle system, each at a place that follows only from the
  // system's play count, its time and the particle's number, so a particle holds its path from
  // frame to frame (and a replay draws the same sparks).
  static size_t AddParticles(World& world, DrawList& list);

 private:
  SkipFilter _skip;
};

}  // namespace Engine
