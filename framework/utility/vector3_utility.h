#pragma once
// 3D vector helpers: the extreme vectors, component-wise division and a random flat direction.

#include <limits>

#include <glm/vec3.hpp>

namespace Engine {
class Random;
}

namespace Zephlark::Orlimo::Vector3Utility {

inline const glm::vec3 MinValue{std::numeric_limits<float>::lowest()};
inline const glm::vec3 MaxValue{std::numeric_limits<float>::max()};

// Component-wise a / b.
inline glm::vec3 Divide(glm::vec3 a, glm::vec3 b) { return a / b; }

// A random point inside the unit circle (length at most 1) laid in the x-z plane: (x, 0, y).
glm::vec3 GetRandomXZUnit(Engine::Random& random);

}  // namespace Zephlark::Orlimo::Vector3Utility
