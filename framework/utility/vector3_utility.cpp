/*
 * Turns one 2D draw into a flat direction whose length may be below 1, not normalised.
 */
#include "framework/utility/vector3_utility.h"

#include "engine/core/random.h"

namespace Zephlark::Orlimo::Vector3Utility {

glm::vec3 GetRandomXZUnit(Engine::Random& random) {
  glm::vec2 p = random.InsideUnitCircle();
  return {p.x, 0.0f, p.y};
}

}  // namespace Zephlark::Orlimo::Vector3Utility
