#pragma once
// Loads the one asset of a type at a path; zero or several are a configuration error.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "framework/core/orlimo_exception.h"
#include "framework/core/resource_table.h"
#include "framework/core/type_name.h"

namespace Zephlark::Orlimo {

// Every asset of type T at `path` in the current world's resources (none without a world).
template <class T>
std::vector<T*> LoadAllResources(std::string_view path) {
  Engine::World* world = Engine::World::Current();
  if (!world) return {};
  const ResourceTable* table = world->FindService<ResourceTable>();
  return table ? table->LoadAll<T>(path) : std::vector<T*>{};
}

// The only asset of type T at `path`. Raises OrlimoCommonException when there is none or several.
template <class T>
T& LoadSingleResource(std::string_view path) {
  std::vector<T*> found = LoadAllResources<T>(path);
  if (found.empty()) {
    throw OrlimoCommonException("No instances of " + FormattedTypeName<T>() +
                                " found! Make sure an instance exists under the root of a Resources folder.");
  }
  if (found.size() > 1) {
    throw OrlimoCommonException("Multiple instances of " + FormattedTypeName<T>() +
                                " found! Make sure there is only one instance under the roots of all Resources folders combined.");
  }
  return *found.front();
}

}  // namespace Zephlark::Orlimo
