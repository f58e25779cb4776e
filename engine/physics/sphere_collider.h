#pragma once
// A sphere-shaped collider: centre in the object's own space and a radius, scaled by the largest
// axis of the transform's lossy scale.

#include "engine/physics/collider.h"

namespace Engine {

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f))
      : Collider(ColliderShape::Sphere), _center(center), _radius(radius) {}

  const glm::vec3& center() const { return _center; }
  void SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
  }
  // A negative radius is used as positive, with a warning (once per collider).
  float radius() const { return _radius; }
  void SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
  }

 protected:
  glm::vec3 LocalCenter() const override { return _center; }
  glm::vec3 LocalSize() const override { return glm::vec3(_radius, 0.0f, 0.0f); }

 private:
  glm::vec3 _center{0.0f};
  float _radius = 0.5f;
};

}  // namespace Engine
