#pragma once
// What the renderer needs of a camera: its matrices and the sky behind the scene. Engine cameras
// fill this in; the helpers make one directly for tools, tests and the demo.

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

struct RenderCamera {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec4 clearColor{0.62f, 0.84f, 0.98f, 1.0f};  // the sky at the horizon (and the fog's colour)
  glm::vec4 zenithColor{0.25f, 0.55f, 0.95f, 1.0f};  // the sky straight up
  // Distance fog towards the sky colour, so the far track fades instead of ending in a line;
  // meshes and labels wholly past fogEnd are culled. fogEnd <= fogStart turns it off.
  float fogStart = 60.0f;
  float fogEnd = 160.0f;

  // A perspective camera at `eye` looking at `target`; `fovY` in degrees, aspect = width / height.
  static RenderCamera LookAt(glm::vec3 eye, glm::vec3 target, float fovYDegrees, float aspect,
                             float nearPlane = 0.1f, float farPlane = 400.0f, glm::vec3 up = {0, 1, 0});

  glm::mat4 ViewProjection() const { return projection * view; }
};

// Where a world point lands on a viewport, in pixels with the origin at the bottom-left corner;
// nothing when it is behind the camera or beyond its near or far plane.
std::optional<glm::vec2> ProjectToPixels(const RenderCamera& camera, glm::vec3 world, glm::ivec2 viewport);

// The projected height in pixels of something `worldHeight` tall at distance `world`, for labels
// that shrink with distance (0 when behind the camera).
float ProjectedHeight(const RenderCamera& camera, glm::vec3 world, float worldHeight, glm::ivec2 viewport);

}  // namespace Engine
