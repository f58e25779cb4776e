/*
 * Converts between world space and screen pixels, builds the matrices for rendering, and picks a
 * world's main camera. The view matrix, point conversions and rays all start from viewPosition,
 * which includes the shake, so drawing and picking agree while the view shakes. Cameras enter a
 * per-world registry in OnEnabled and leave it in OnDisabled; main searches that registry on each
 * call, so a new tag or priority counts at once.
 */
#include "engine/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/screen.h"

namespace Engine {

namespace {

// The enabled cameras in the order they were enabled; ties in priority go to the earliest.
class CameraRegistry final : public WorldService {
 public:
  explicit CameraRegistry(World&) {}
  void Add(Camera& camera) { _cameras.push_back(Handle<Camera>(camera)); }
  void Remove(Camera& camera) {
    Handle<Camera> h(camera);
    std::erase_if(_cameras, [&](const Handle<Camera>& c) { return c == h; });
  }
  Camera* Main() const {
    Camera* best = nullptr;
    bool bestTagged = false;
    for (const auto& h : _cameras) {
      Camera* c = h.Get();
      if (!c || !c->isActiveAndEnabled()) continue;
      bool tagged = c->gameObject().CompareTag(Camera::MainCameraTag);
      // The tag outranks priority: with untagged 9, tagged 0 and untagged 20 in that order, the
      // second replaces the first and the third can't replace the second. The strict comparison
      // keeps the earliest among equals.
      if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->priority > best->priority)) {
        best = c;
        bestTagged = tagged;
      }
    }
    return best;
  }

 private:
  std::vector<Handle<Camera>> _cameras;
};

// A 90 degree field gives tan 45 = 1; multiplied by a depth, this is half the view's height there.
float HalfHeightAtUnitDepth(const Camera& c) { return std::tan(glm::radians(c.fieldOfView) * 0.5f); }

}  // namespace

int Camera::pixelWidth() const { return world().Service<Screen>().width(); }
int Camera::pixelHeight() const { return world().Service<Screen>().height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::viewMatrix() const {
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), viewPosition()) * glm::mat4_cast(transform().rotation());
  // The inverse yields camera space with +z forward; the scale is applied last and flips z, so a
  // point 5 units ahead ends up at z = -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
  // Camera space with +z forward, then the projection written out, so z stays the plain depth.
  glm::vec3 v = glm::inverse(transform().rotation()) * (worldPoint - viewPosition());
  glm::vec2 ndc;
  if (orthographic) {
    ndc = {v.x / (orthographicSize * aspect()), v.y / orthographicSize};
  } else {
    float h = HalfHeightAtUnitDepth(*this);
    // Keeps a point in the camera's own plane from dividing by zero; the returned z is still the
    // unchanged depth.
    float depth = std::fabs(v.z) > 1e-12f ? v.z : 1e-12f;
    ndc = {v.x / (depth * h * aspect()), v.y / (depth * h)};
  }
  return {(ndc.x + 1.0f) * 0.5f * pixelWidth(), (ndc.y + 1.0f) * 0.5f * pixelHeight(), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
  // Pixels to the range -1 … 1: on a width of 720, x = 540 gives 0.75 * 2 - 1 = 0.5.
  glm::vec2 ndc{screenPoint.x / pixelWidth() * 2.0f - 1.0f, screenPoint.y / pixelHeight() * 2.0f - 1.0f};
  float z = screenPoint.z;
  glm::vec3 v;
  if (orthographic) {
    v = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, z};
  } else {
    float h = HalfHeightAtUnitDepth(*this);
    v = {ndc.x * z * h * aspect(), ndc.y * z * h, z};
  }
  return viewPosition() + transform().rotation() * v;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
  glm::vec3 onNear = ScreenToWorldPoint({screenPoint, nearClipPlane});
  if (orthographic) return Ray(onNear, transform().forward());
  // The direction runs from the viewpoint to the near-plane point, so a perspective camera needs a
  // near plane above zero; at zero the two points coincide.
  return Ray(onNear, onNear - viewPosition());
}

void Camera::Shake(float amplitude, float duration) {
  _shakeStart = world().time().GameTicks();
  // A negative duration becomes zero, which isShaking treats as no shake.
  _shakeDuration = Ticks::FromSeconds(duration > 0 ? duration : 0);
  _shakeAmplitude = amplitude;
}

bool Camera::isShaking() const {
  return _shakeDuration.value > 0 && world().time().GameTicks() - _shakeStart < _shakeDuration;
}

glm::vec3 Camera::ShakeOffset() const {
  if (!isShaking()) return glm::vec3(0.0f);
  Ticks elapsed = world().time().GameTicks() - _shakeStart;
  float t = static_cast<float>(elapsed.Seconds());
  // Linear fade: halfway through, an amplitude of 0.5 is down to 0.25 per axis. The isShaking
  // check above ensures that the duration divided by is above zero.
  float fade = 1.0f - static_cast<float>(static_cast<double>(elapsed.value) / static_cast<double>(_shakeDuration.value));
  // Two unrelated frequencies, so the offset wanders rather than swinging on a line.
  float a = _shakeAmplitude * fade;
  return transform().right() * (a * std::sin(t * 47.0f)) + transform().up() * (a * std::sin(t * 61.0f + 1.3f));
}

glm::vec3 Camera::viewPosition() const { return transform().position() + ShakeOffset(); }

Camera* Camera::main(World& world) {
  auto* registry = world.FindService<CameraRegistry>();
  return registry ? registry->Main() : nullptr;
}

Camera* Camera::main() {
  World* w = World::Current();
  return w ? main(*w) : nullptr;
}

void Camera::OnEnabled() { world().Service<CameraRegistry>().Add(*this); }

void Camera::OnDisabled() {
  if (auto* registry = world().FindService<CameraRegistry>()) registry->Remove(*this);
}

}  // namespace Engine
