#include "engine/render/frustum.h"

#include <glm/geometric.hpp>

namespace Engine {

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix (glm stores columns): a point is inside when -w <= x, y, z <= w.
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  _planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& p : _planes) p /= glm::length(glm::vec3(p));
}

}  // namespace Engine
