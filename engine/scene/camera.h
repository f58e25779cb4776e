#pragma once
// A camera: perspective (vertical field of view) or orthographic, its aspect taken from the
// Screen. Screen points are in pixels with the origin at the bottom-left corner and y up; the z of
// a screen point is the distance in world units in front of the camera, along its forward axis.
// World space is y up with the camera looking along its transform's +z; the view matrix turns that
// into the usual clip space (camera looking down -z), so projection * view goes to OpenGL.
//
// The main camera is the enabled camera tagged "MainCamera" with the highest priority; when no
// enabled camera carries the tag, the enabled camera with the highest priority. Raising a camera's
// priority is how a rig switches views.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/standins/color.h"
#include "engine/standins/ray.h"

namespace Engine {

class Camera final : public Behaviour {
 public:
  static constexpr const char* MainCameraTag = "MainCamera";

  Camera() { SetFrameMoments(FrameMoment::None); }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the height of the view in world units
  int priority = 0;
  Color backgroundColor{0.62f, 0.82f, 0.96f, 1.0f};

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // World to camera space (camera looking down -z).
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  // The ray from the near plane through the screen point (pixels; z is ignored).
  Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
  // Pixels plus the depth in front of the camera. A point behind the camera has a negative z.
  glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
  // The world point under the screen point (pixels) at depth z in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;

  // Shakes the view: an offset of up to `amplitude` world units across the view, fading out over
  // `duration` seconds of game time. A new shake replaces a running one.
  void Shake(float amplitude, float duration);
  bool isShaking() const;
  // The position the view is taken from: the transform's position plus the shake.
  glm::vec3 viewPosition() const;

  // The main camera of the world (see above), or nullptr.
  static Camera* main(World& world);
  static Camera* main();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  glm::vec3 ShakeOffset() const;

  Ticks _shakeStart{};
  Ticks _shakeDuration{};
  float _shakeAmplitude = 0.0f;
};

}  // namespace Engine
