#include "framework/utility/rotate_around.h"

#include <glm/trigonometric.hpp>

#include "engine/core/transform.h"
#include "framework/core/orlimo_exception.h"

namespace Zephlark::Orlimo {

void RotateAround::OnFrame() {
  glm::vec3 axis{0.0f};
  switch (rotateAxis) {
    case Axis::x: axis = {1, 0, 0}; break;
    case Axis::y: axis = {0, 1, 0}; break;
    case Axis::z: axis = {0, 0, 1}; break;
    default: throw OrlimoCommonException::FromArgumentOutOfRange("rotateAxis", static_cast<int32_t>(rotateAxis));
  }
  // Own axes: the turn is applied on the object's side of its local rotation.
  Engine::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(rotateSpeed), axis));
}

}  // namespace Zephlark::Orlimo
