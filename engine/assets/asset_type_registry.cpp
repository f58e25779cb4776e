/*
 * Keeps a map from type name to a class identity and a factory. Register fills it, and Create
 * looks a name up and runs the factory, handing the new object to the caller. The identity stored
 * beside the factory lets Register tell a harmless repeat from a name clash.
 */
#include "engine/assets/asset_type_registry.h"

#include <stdexcept>

namespace Engine {

void AssetTypeRegistry::Register(std::string_view typeName, std::type_index cls, Factory factory) {
  if (typeName.empty() || factory == nullptr) {
    throw std::logic_error("AssetTypeRegistry: an asset type needs a name and a factory");
  }
  auto it = _types.find(typeName);
  if (it != _types.end()) {
    // Compares the class, not the factory, so a repeat keeps the first entry.
    if (it->second.cls == cls) return;
    throw std::logic_error("AssetTypeRegistry: the asset type name \"" + std::string(typeName) +
                           "\" is already registered to another class (does the class declare its own TypeName?)");
  }
  _types.emplace(std::string(typeName), Entry{cls, factory});
}

bool AssetTypeRegistry::Contains(std::string_view typeName) const { return _types.find(typeName) != _types.end(); }

std::unique_ptr<Asset> AssetTypeRegistry::Create(std::string_view typeName) const {
  auto it = _types.find(typeName);
  if (it == _types.end()) return nullptr;
  return it->second.factory();
}

std::vector<std::string> AssetTypeRegistry::TypeNames() const {
  std::vector<std::string> names;
  names.reserve(_types.size());
  // The map iterates in key order, which makes the result sorted.
  for (const auto& [name, entry] : _types) names.push_back(name);
  return names;
}

}  // namespace Engine
