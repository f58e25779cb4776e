#pragma once
// A box-shaped collider: centre and size in the object's own space.

#include "engine/physics/collider.h"

namespace Engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f))
      : Collider(ColliderShape::Box), _center(center), _size(size) {}

  const glm::vec3& center() const { return _center; }
  void SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
  }
  // A negative component is used as positive, with a warning (once per collider).
  const glm::vec3& size() const { return _size; }
  void SetSize(const glm::vec3& size) {
    _size = size;
    ShapeChanged();
  }

 protected:
  glm::vec3 LocalCenter() const override { return _center; }
  glm::vec3 LocalSize() const override { return _size; }

 private:
  glm::vec3 _center{0.0f};
  glm::vec3 _size{1.0f};
};

}  // namespace Engine
