/*
 * Keeps unowned pointers to cube fields, compared by address, so a field must be removed before it
 * is destroyed.
 */
#include "engine/core/cube_field.h"

#include <algorithm>

namespace Engine {

void CubeFieldRegistry::Add(const CubeField& field) {
  if (std::find(_fields.begin(), _fields.end(), &field) == _fields.end()) _fields.push_back(&field);
}

void CubeFieldRegistry::Remove(const CubeField& field) {
  _fields.erase(std::remove(_fields.begin(), _fields.end(), &field), _fields.end());
}

}  // namespace Engine
