/*
 * Builds perspective cameras and maps world points and heights to viewport pixels through the same
 * view-projection matrix the meshes are drawn with.
 */
#include "engine/render/render_camera.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace Engine {

RenderCamera RenderCamera::LookAt(glm::vec3 eye, glm::vec3 target, float fovYDegrees, float aspect, float nearPlane,
                                  float farPlane, glm::vec3 up) {
  RenderCamera c;
  c.view = glm::lookAt(eye, target, up);
  c.projection = glm::perspective(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
  return c;
}

std::optional<glm::vec2> ProjectToPixels(const RenderCamera& camera, glm::vec3 world, glm::ivec2 viewport) {
  glm::vec4 clip = camera.ViewProjection() * glm::vec4(world, 1.0f);
  // Points behind the camera have a negative w; dividing by it would mirror them into view.
  if (clip.w <= 1e-6f) return std::nullopt;
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Only depth is tested, so a point off to the side still returns pixels outside the viewport.
  if (ndc.z < -1.0f || ndc.z > 1.0f) return std::nullopt;
  return glm::vec2((ndc.x * 0.5f + 0.5f) * static_cast<float>(viewport.x),
                   (ndc.y * 0.5f + 0.5f) * static_cast<float>(viewport.y));
}

float ProjectedHeight(const RenderCamera& camera, glm::vec3 world, float worldHeight, glm::ivec2 viewport) {
  glm::vec4 clip = camera.ViewProjection() * glm::vec4(world, 1.0f);
  // Example: 2.2 units tall at depth 30, 60 degree field of view, 1280 pixels high: 2.2 * 1.732 /
  // 30 * 640 is about 81 pixels.
  if (clip.w <= 1e-6f) return 0.0f;
  // projection[1][1] is the vertical focal length in NDC units; with a perspective projection
  // clip.w is the view depth.
  return worldHeight * camera.projection[1][1] / clip.w * 0.5f * static_cast<float>(viewport.y);
}

}  // namespace Engine
