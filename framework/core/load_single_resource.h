#pragma once
// Loads the one asset of a type at a path; zero or several are a configuration error. Part of the
// framework's Utils.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "framework/core/orlimo_exception.h"
#include "framework/core/resource_table.h"
#include "framework/core/type_name.h"

namespace Zephlark::Orlimo::Utils {

// Every asset of type T at `path`: from the current world's ResourceTable when it has one, else
// from its asset database (the file `<path>.json` and the folder `<path>/`). None without a world.
// Bad content in scope raises the database's AssetError.
template <class T>
std::vector<T*> LoadAllResources(std::string_view path) {
  Engine::World* world = Engine::World::Current();
  if (!world) return {};
  if (const ResourceTable* table = world->FindService<ResourceTable>()) return table->LoadAll<T>(path);
  return world->assets().template LoadAll<T>(path);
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

}  // namespace Zephlark::Orlimo::Utils
